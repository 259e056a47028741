#pragma once

#include "AfterTunnelDown.h"
#include "AlertDescription.h"
#include "AlertEngine.h"
#include "AlertPresenting.h"
#include "AppManager.h"
#include "Clock.h"
#include "ErrorSender.h"
#include "EventTracker.h"
#include "NotificationCenter.h"
#include "OAuthServicing.h"
#include "User.h"

#include <functional>
#include <memory>
#include <optional>

// The application's one sign-out flow. Every road that signs the user out
// (status menu, data-store change, expired session, sign-in screens,
// troubleshooting, the alerts' sign-out buttons) comes here.
//
// logoutAskingIfConnected(): the preference windows close, and the alerts
// attached to them end (answer Stopped: what they ask about went with
// them, also when the user then stays); while the SDK reports the VPN
// connecting (2) or connected (3) the user is asked first
// ("logout.connected.alert.*"). "Disconnect and sign out" disconnects (a
// dial in progress is cancelled), waits until the tunnel is down and the
// kill switch released (AfterTunnelDown), then wipes; any other answer
// changes nothing. Without a tunnel the wipe runs at once.
//
// performLogout(): the wipe, in order: the alerts still open on the main
// window end (answer Stopped: the account they were raised for is going;
// those of other windows, such as a web page's, stay), the OAuth service's
// sign-out (its tokens, the token store, the cookies), the user record
// (User::clear(), which posts the sign-in change), the error reporter's
// user, the analytics identity and super-properties, then the
// application's delivered system notifications. The per-user settings
// stay.
//
// Main thread. The flow keeps itself alive while it waits.
class Networking;
class QWidget;

class SignOutFlow : public std::enable_shared_from_this<SignOutFlow> {
public:
    // Process-wide hooks that the application installs at start
    // (setShared()); an unset member does nothing or takes the process's own.
    struct Environment {
        // Shows the question; none: alerts as dialogs on the main window.
        std::shared_ptr<AlertPresenting> presenter;
        // Closes every preferences window, ending the alerts attached to it
        // first (answer Stopped).
        std::function<void()> closePreferencesWindows;
        // The main window, whose alerts the wipe ends; none: no window.
        std::function<QWidget*()> mainWindow;
        // Removes the application's delivered system notifications.
        std::function<void()> removeDeliveredNotifications;
        // How the kill switch is released after the tunnel went down;
        // none: through the process's firewall manager.
        AfterTunnelDown::FirewallRelease releaseKillSwitch;
        NotificationCenter* center = nullptr;
        Clock* clock = nullptr;
        AppManager* appManager = nullptr;

        static Environment shared();
        static void setShared(Environment environment);
    };

    // True when the user was signed out, false when they stayed.
    using Completion = std::function<void(bool signedOut)>;

    SignOutFlow(std::shared_ptr<AlertEngine> engine, User user, ErrorSender sentry, EventTracker eventTracker,
                std::shared_ptr<OAuthServicing> auth, std::optional<Environment> environment = std::nullopt);

    // Over a default engine, the standard stores, the current error hub, the
    // analytics main instance and the shared OAuth service.
    static std::shared_ptr<SignOutFlow> makeDefault();

    void logoutAskingIfConnected(Completion completion = nullptr);
    void performLogout();

    // The question shown while a tunnel is up; the answer calls `answer`
    // with true for the first button.
    static AlertDescription connectedQuestion(std::function<void(bool disconnect)> answer);

    // Closes the preference windows (the installed hook).
    static void closePreferencesWindows();

    // Makes an expired refresh token sign the user out: the back-end
    // client's session-expired handler runs this flow (a new one from
    // `makeFlow`, makeDefault() when none is given).
    static void signOutWhenSessionExpires(Networking& networking,
                                          std::function<std::shared_ptr<SignOutFlow>()> makeFlow = nullptr);

private:
    void disconnectThenLogOut(Completion completion);
    void finish(const Completion& completion, bool signedOut);

    std::shared_ptr<AlertEngine> m_engine;
    User m_user;
    ErrorSender m_sentry;
    EventTracker m_eventTracker;
    std::shared_ptr<OAuthServicing> m_auth;
    Environment m_environment;
    std::shared_ptr<AfterTunnelDown> m_wait;
};
