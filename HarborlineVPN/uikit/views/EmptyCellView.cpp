#include "EmptyCellView.h"

#include "L10n.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyCellView::EmptyCellView(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(Identifier));
    m_lblTitle = new QLabel(this);
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    m_lblTitle->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_lblTitle);
}

void EmptyCellView::configure(int listKind) {
    if (!m_lblTitle)
        return;
    switch (listKind) {
    case Recents:
        m_lblTitle->setText(L10n::text("empty.recents"));
        break;
    case Favorites:
        m_lblTitle->setText(L10n::text("empty.favorites"));
        break;
    default:
        m_lblTitle->setText(L10n::text("empty.locations"));
        break;
    }
}
