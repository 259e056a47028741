#include "LocationHeaderView.h"

#include <FlagImages.h>

#include <QHBoxLayout>
#include <QLabel>

LocationHeaderView::LocationHeaderView(const Look& look, QWidget* parent)
    : QWidget(parent), m_connectedFrame(look.connectedFrame) {
    m_flag = new QLabel(this);
    m_flag->setObjectName(QString::fromLatin1(look.flagName));
    m_flag->setFixedSize(look.flagSize);
    m_name = new QLabel(this);
    m_name->setObjectName(QString::fromLatin1(look.nameName));
    m_name->setTextFormat(Qt::PlainText);
    QFont font = m_name->font();
    font.setPixelSize(look.namePixelSize);
    font.setBold(look.bold);
    m_name->setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_flag);
    layout->addWidget(m_name, 1);
}

void LocationHeaderView::setLocation(const QString& name, const QString& code) {
    m_name->setText(name);
    const FlagImages::Frame frame = m_connectedFrame ? FlagImages::Frame::Connected : FlagImages::Frame::List;
    m_flag->setPixmap(code.isEmpty() ? QPixmap()
                                     : FlagImages::shared().framedFlag(code, m_flag->size(), devicePixelRatioF(), frame));
}
