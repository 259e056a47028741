#pragma once

#include "INCListener.h"
#include "NotificationItem.h"

#include <Clock.h>

#include <QList>
#include <QWidget>

#include <memory>

class NotificationCell;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The list of notification cards, or the empty view when there are none.
// Its manager gives it the list and the listener; reload() shows them.
class NotificationCenterView : public QWidget {
    Q_OBJECT

public:
    explicit NotificationCenterView(Clock& clock = Clock::defaultClock(), QWidget* parent = nullptr);

    void setData(QList<NotificationItem> data) { m_data = std::move(data); }
    const QList<NotificationItem>& data() const { return m_data; }
    void setListener(std::shared_ptr<INCListener> listener) { m_listener = std::move(listener); }
    const std::shared_ptr<INCListener>& listener() const { return m_listener; }

    // Shows the empty view for an empty list and the cards otherwise.
    void reload();

    QScrollArea* tableView() const { return m_table; }
    QWidget* emptyView() const { return m_empty; }
    QLabel* emptyViewText() const { return m_emptyText; }
    QList<NotificationCell*> cards() const { return m_cards; }

private:
    Clock& m_clock;
    QList<NotificationItem> m_data;
    std::shared_ptr<INCListener> m_listener;
    QScrollArea* m_table;
    QWidget* m_rows;
    QVBoxLayout* m_rowLayout;
    QWidget* m_empty;
    QLabel* m_emptyText;
    QList<NotificationCell*> m_cards;
};
