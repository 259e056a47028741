#include "NotificationCenterView.h"

#include "NotificationCell.h"
#include "NotificationStringTranslation.h"

#include <L10n.h>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

NotificationCenterView::NotificationCenterView(Clock& clock, QWidget* parent) : QWidget(parent), m_clock(clock) {
    setObjectName(QStringLiteral("NotificationCenterView"));
    m_table = new QScrollArea(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setWidgetResizable(true);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("notificationRows"));
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(12, 12, 12, 12);
    m_rowLayout->setSpacing(10);
    m_rowLayout->addStretch(1);
    m_table->setWidget(m_rows);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("emptyView"));
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(QStringLiteral("emptyViewText"));
    m_emptyText->setText(L10n::text("notification.not.available"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addWidget(m_empty);
    reload();
}

void NotificationCenterView::reload() {
    m_empty->setHidden(!m_data.isEmpty());
    m_table->setHidden(m_data.isEmpty());
    for (NotificationCell* card : std::as_const(m_cards)) {
        // A card may be delivering the click that led here: let it finish.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const QDateTime now = m_clock.now();
    const QStringList localizations = NotificationStringTranslation::preferredLocalizations();
    for (const NotificationItem& item : std::as_const(m_data)) {
        auto* card = new NotificationCell(m_rows);
        card->setNotification(item);
        card->configure(now, localizations);
        card->setListener(m_listener);
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, card);
        m_cards.append(card);
    }
}
