#pragma once

#include "NotificationActionPolicy.h"
#include "NotificationsListModel.h"

#include <EventTracker.h>
#include <NotificationCenter.h>
#include <User.h>

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

// What the notification screen does with a card's action, as the bridge
// posts them: a web page of the service, an allowed application, a screen
// of the main window, the account site, or a quick connect. Destinations
// the policy refuses are dropped (and logged without their text). It also
// tells the screen when to show the list again and sends the screen's
// analytics. Main thread.
class NotificationsScreenModel : public QObject {
    Q_OBJECT

public:
    struct Environment {
        NotificationCenter* center = nullptr;                       // none: the default centre
        std::function<void(const QUrl&)> openUrl;                   // none: the desktop's handler
        // Starts the application of a desktop id; false when it cannot.
        std::function<bool(const QString& desktopId)> launchApp;    // none: the desktop's launcher
        std::function<NotificationsListModel()> makeModel;          // none: over the standard stores
        std::function<EventTracker()> tracker;                      // none: EventTracker::makeDefault()
        std::function<User()> user;                                 // none: the standard stores
        std::optional<NotificationActionPolicy> policy;             // none: the bundle's hosts
    };

    explicit NotificationsScreenModel(QObject* parent = nullptr);
    explicit NotificationsScreenModel(Environment environment, QObject* parent = nullptr);

    // The screen came on screen: event 98 with the stored unread count.
    void appear() const;

    void openURL(const QString& destination) const;
    void openApp(const QString& destination) const;
    void openScreen(const QString& destination) const;
    void openMemberArea(const QString& destination) const;
    void quickConnect() const;

    // Starts "<id>.desktop" from the XDG application folders.
    static bool launchDesktopEntry(const QString& desktopId);

signals:
    // The bridge built a new list: show it.
    void listChanged();

private:
    void observe();
    NotificationActionPolicy policy() const;

    Environment m_environment;
    NotificationCenter& m_center;
    std::vector<NotificationCenter::Observation> m_observations;
};
