#pragma once

#include "INCManager.h"
#include "INotificationDatastore.h"

#include <Clock.h>

#include <QPointer>

class NotificationCenterView;

// Keeps one account's notifications in step with its feed and shows them
// as cards. Made listening (when it has a feed); remove() ends it for good.
//
// Each change is applied by the notification's id: an added or changed
// notification replaces the one with its id, or joins the list. A
// notification past its expiry is not shown and not counted. After every
// batch the list is ordered newest first (equal times keep their order; a
// time that is not a number counts as 0), the listener hears the unread
// count and the view reloads. Main thread.
class NCManager : public INCManager {
public:
    NCManager(std::shared_ptr<INCListener> listener, std::shared_ptr<INotificationDatastore> datasource,
              Clock& clock = Clock::defaultClock());
    ~NCManager() override;
    NCManager(const NCManager&) = delete;
    NCManager& operator=(const NCManager&) = delete;

    std::shared_ptr<INCListener> listener() const override { return m_listener; }
    void setListener(std::shared_ptr<INCListener> listener) override { m_listener = std::move(listener); }
    QList<NotificationItem> data() const override;
    void show(QWidget* container) override;
    void remove() override;
    void applyLocalChange(const DataChangeDTO<NotificationItem>& change) override;

    // The list view; made on first use and again if its container deleted it.
    NotificationCenterView* ncView();
    bool isRemoved() const { return m_removed; }

private:
    void handle(const INotificationDatastore::Batch& batch);
    void apply(const DataChangeDTO<NotificationItem>& change, bool tellListener);
    void settle();
    void refreshView();

    std::shared_ptr<INCListener> m_listener;
    std::shared_ptr<INotificationDatastore> m_datasource;
    Clock& m_clock;
    QPointer<NotificationCenterView> m_view;
    QList<NotificationItem> m_items; // ordered, expired ones included
    bool m_removed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
