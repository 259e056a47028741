#pragma once

#include <AlertEnvironment.h>
#include <EventTracker.h>
#include <NotificationBarMessage.h>
#include <User.h>

#include <QString>
#include <QVariantMap>

#include <optional>

// The dashboard's account question and the analytics of its notification
// bar and troubleshooting, and the way to the members area. Keeps nothing
// but its collaborators.
class ConnectionComponentsModel {
public:
    ConnectionComponentsModel(User user, EventTracker eventTracker, AlertEnvironment environment = AlertEnvironment::shared());

    // True exactly when the stored account status is "expired".
    bool isExpired() const;

    // 61 "app_view_troubleshoot": base + "vpn_state", "is_timeout".
    void trackViewTroubleshoot(const QString& vpnState, bool isTimeout, const std::optional<QVariantMap>& properties) const;
    // 62 "app_start_troubleshoot": base + "vpn_state", "action".
    void trackStartTroubleshoot(const QString& vpnState, const QString& action,
                                const std::optional<QVariantMap>& properties) const;
    // 65 "app_cancel_troubleshoot": base + "source" = "topbar".
    void trackCancelTroubleshoot(const std::optional<QVariantMap>& properties) const;
    // 164 "app_view_topbar" for a bar item.
    void trackTopbarShown(const NotificationBarMessage& item) const;
    // 167 "app_click_close_topbar".
    void trackTopbarClosed(const QString& message, const QString& primaryCtaTitle,
                           const QString& secondaryCtaTitle) const;

    // The members site's root page with the application's query items, in
    // the browser.
    void openMembersArea() const;

    const User& user() const { return m_user; }
    const EventTracker& eventTracker() const { return m_eventTracker; }

private:
    User m_user;
    EventTracker m_eventTracker;
    AlertEnvironment m_environment;
};
