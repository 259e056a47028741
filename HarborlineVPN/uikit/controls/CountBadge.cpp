#include "CountBadge.h"

#include <AssetCatalog.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CountBadge::CountBadge(QWidget* parent) : QWidget(parent) {
    setFixedSize(Diameter, Diameter);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPixelSize(15);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    // Inside a button the label would take the button's text role.
    m_label->setForegroundRole(QPalette::WindowText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignCenter);
}

void CountBadge::setCount(int count) {
    m_label->setText(QString::number(count));
}

void CountBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A red deep enough for the white digits to read, looked up at each
    // paint.
    painter.setBrush(AssetCatalog::main().color(QStringLiteral("CountBadgeFill")));
    painter.drawEllipse(QRectF(rect()));
}
