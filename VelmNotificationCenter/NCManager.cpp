#include "NCManager.h"

#include "NotificationCenterView.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcNotificationCenter, "hv.notificationcenter", QtInfoMsg)

NCManager::NCManager(std::shared_ptr<INCListener> listener, std::shared_ptr<INotificationDatastore> datasource,
                     Clock& clock)
    : m_listener(std::move(listener)), m_datasource(std::move(datasource)), m_clock(clock) {
    if (m_datasource) {
        std::weak_ptr<bool> alive = m_alive;
        m_datasource->startListening([this, alive](const INotificationDatastore::Batch& batch) {
            if (!alive.expired())
                handle(batch);
        });
    }
}

NCManager::~NCManager() {
    m_alive.reset();
    if (m_datasource)
        m_datasource->stopListening();
    // A view that no container took is ours to delete.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

NotificationCenterView* NCManager::ncView() {
    if (!m_view)
        m_view = new NotificationCenterView(m_clock);
    return m_view;
}

QList<NotificationItem> NCManager::data() const {
    const QDateTime now = m_clock.now();
    QList<NotificationItem> shown;
    for (const NotificationItem& item : m_items) {
        if (!item.isExpired(now))
            shown.append(item);
    }
    return shown;
}

namespace {

// The sort key: a time that is not a number would make the order
// inconsistent (every comparison with it false), so it counts as 0, as its
// date does.
double sortKey(const NotificationItem& item) {
    return std::isnan(item.createdOn) ? 0.0 : item.createdOn;
}

} // namespace

void NCManager::handle(const INotificationDatastore::Batch& batch) {
    if (m_removed)
        return;
    for (const auto& change : batch)
        apply(change, true);
    settle();
}

void NCManager::applyLocalChange(const DataChangeDTO<NotificationItem>& change) {
    if (m_removed)
        return;
    apply(change, false);
    settle();
}

void NCManager::settle() {
    const QList<NotificationItem> shown = data();
    const auto unread = std::count_if(shown.begin(), shown.end(), [](const auto& item) { return !item.isRead; });
    if (m_listener)
        m_listener->unreadCountChanged(int(unread));
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const NotificationItem& a, const NotificationItem& b) { return sortKey(a) > sortKey(b); });
    if (m_view) {
        m_view->setData(data());
        m_view->reload();
    }
}

void NCManager::apply(const DataChangeDTO<NotificationItem>& change, bool tellListener) {
    const NotificationItem& item = change.data;
    // Items are told apart by their document id; one without an id matches
    // nothing.
    auto existing = item.id ? std::find_if(m_items.begin(), m_items.end(),
                                           [&](const NotificationItem& other) { return other.id == item.id; })
                            : m_items.end();
    switch (change.notificationChangeType) {
    case NotificationChangeType::Added:
    case NotificationChangeType::Updated:
        if (m_listener && tellListener)
            m_listener->didReceive(item);
        if (existing != m_items.end())
            *existing = item;
        else
            m_items.append(item);
        break;
    case NotificationChangeType::Deleted:
        if (existing != m_items.end())
            m_items.erase(existing);
        break;
    }
}

void NCManager::show(QWidget* container) {
    if (!container)
        return;
    NotificationCenterView* view = ncView();
    const auto earlier = container->findChildren<NotificationCenterView*>(Qt::FindDirectChildrenOnly);
    for (NotificationCenterView* other : earlier) {
        if (other == view)
            continue;
        // Another manager's list (or a dead one's): its owner makes a new
        // one if it is shown again.
        other->hide();
        other->deleteLater();
    }
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (view->parentWidget() != container) {
        view->setParent(container);
        container->layout()->addWidget(view);
    }
    view->show();
    // The listener first: the cards that reload() makes take it from the view.
    view->setListener(m_listener);
    view->setData(data());
    view->reload();
    const std::shared_ptr<INCListener> listener = view->listener();
    if (listener) {
        for (const NotificationItem& item : view->data())
            listener->didView(item);
    }
}

void NCManager::remove() {
    if (m_view) {
        // Taken out of its container and let go: a list shown after this
        // is a new, empty one. No widget outlives the application this way,
        // whenever the manager itself ends.
        m_view->setData({});
        m_view->reload();
        m_view->hide();
        m_view->setParent(nullptr);
        m_view->deleteLater();
        m_view.clear();
    }
    m_items.clear();
    m_removed = true;
    if (m_datasource)
        m_datasource->stopListening();
}
