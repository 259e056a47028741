#pragma once

#include "NotificationsListModel.h"

#include <Clock.h>
#include <EventTracker.h>
#include <Firestore.h>
#include <FirestorePath.h>
#include <IFirebaseConfiguration.h>
#include <INCListener.h>
#include <INCManager.h>
#include <NotificationCenter.h>
#include <NotificationCenterConfiguring.h>
#include <User.h>

#include <functional>
#include <memory>
#include <optional>

// The application's side of the notification-centre module: builds the
// signed-in account's notification list and keeps it in the process's one
// slot, which the notification screen shows; stores and posts the unread
// count; sends the card analytics; turns card buttons into mark-read and
// delete requests and into the action notifications the notification
// screen carries out. A card closed or marked read at the back end goes, or
// shows read, as soon as the request succeeds.
//
// Made through make() (the module keeps it as its listener). Main thread.
class NotificationCenterService : public INCListener,
                                  public IFirebaseConfiguration,
                                  public NotificationCenterConfiguring,
                                  public std::enable_shared_from_this<NotificationCenterService> {
public:
    // The account's feed of notifications at a collection path.
    using MakeDatastore = std::function<std::shared_ptr<INotificationDatastore>(const FirestorePath& collection)>;

    struct Dependencies {
        std::function<User()> user;                           // none: the standard stores
        NotificationCenter* center = nullptr;                 // none: the default centre
        std::function<EventTracker()> tracker;                // none: EventTracker::makeDefault()
        std::function<NotificationsListModel()> makeListModel; // none: over the standard stores
        // The application's document store; none: no feed.
        std::shared_ptr<Firestore> firestore;
        MakeDatastore makeDatastore;                          // none: a FirebaseConfiguration on `firestore`
        Clock* clock = nullptr;                               // none: the default clock
    };

    static std::shared_ptr<NotificationCenterService> make();
    static std::shared_ptr<NotificationCenterService> make(Dependencies dependencies);

    // The process's notification centre; null before the first configure().
    static std::shared_ptr<INCManager> sharedManager();
    static void setSharedManager(std::shared_ptr<INCManager> manager);

    // Ends the list in the slot (its feed stops), builds the current
    // account's, stores it in the slot and posts
    // "NotificationCenterDidConfigure".
    void configure() override;
    // Ends the list in the slot (sign-out, another account); the slot keeps
    // it, empty and no longer listening.
    void removeManager() override;

    // The account's feed; none (no feed) until both the uuid and the VPN
    // user name are known.
    std::shared_ptr<INotificationDatastore> firebaseConfiguration() override;

    // "users/<uuid>/vpn_accounts/<vpn user name>/notification"; none when
    // either name is missing or cannot stand as one path segment (empty,
    // holding a "/", "." or ".."). The store's client percent-encodes the
    // segments where it puts them into an address.
    static std::optional<FirestorePath> collectionPath(const std::optional<QString>& uuid,
                                                       const std::optional<QString>& vpnUsername);

    void unreadCountChanged(int count) override;
    void didReceive(const NotificationItem& item) override;
    void didView(const NotificationItem& item) override;
    void didSelect(ActionType action, const NotificationItem& item,
                   const std::optional<NotificationItemCTA>& cta) override;

    // The 17 properties of a notification event.
    static QVariantMap eventProperties(const NotificationItem& item, const std::optional<NotificationItemCTA>& cta);

private:
    explicit NotificationCenterService(Dependencies dependencies);

    void track(AnalyticsEvent event, const NotificationItem& item, const std::optional<NotificationItemCTA>& cta) const;
    void handleCTA(const NotificationItem& item, const std::optional<NotificationItemCTA>& cta) const;
    NotificationsListModel makeListModel() const;
    // Shows `change` in the card's list once its request succeeded.
    NotificationsListModel::Completion applyOnSuccess(const DataChangeDTO<NotificationItem>& change) const;
    User user() const;

    Dependencies m_dependencies;
    NotificationCenter& m_center;
};
