#pragma once

#include "AppDelegate.h"
#include "QuitController.h"
#include "SingleInstance.h"

#include <AlertPresenting.h>
#include <Clock.h>
#include <FirebaseOptions.h>
#include <FirewallManager.h>
#include <KeelManager.h>
#include <KeychainBackend.h>
#include <LinkOpener.h>
#include <InitialViewController.h>
#include <LoginItem.h>
#include <MainWindowController.h>
#include <NotificationCenter.h>
#include <PreferencesPane.h>
#include <UserDefaults.h>

#include <QDBusConnection>

class CoreSetUp;
class FirebaseWiring;
class NotificationCenterService;
class StatusItem;
class StatusMenu;
class InitialModel;
class KeyboardFocus;
class DesktopNotification;
class PreferencesWiring;
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The one place that builds the running application: it creates every
// service, installs every shared hook and connects them, in start-up order
// (see start()). main() builds it with the process's own services; tests
// build the same composition with their clock, simulated SDK, stores, buses
// and alert presenter.
//
// The back end's addresses come from the build, or in a development build
// from the environment (HV_API_BASE_URL, HV_API_CA_FILE, ...), read when the
// back-end client is first used.
class AppComposition {
public:
    struct Options {
        std::shared_ptr<Clock> clock;                 // none: the system clock
        std::shared_ptr<KeelManager> keelManager;     // none: the SDK's own
        std::unique_ptr<FirewallManager> firewall;    // none: the helper tool's socket
        std::shared_ptr<UserDefaults> defaults;       // none: the settings file
        std::shared_ptr<KeychainBackend> keychain;    // none: the Secret Service
        std::optional<QDBusConnection> sessionBus;    // none: the session bus
        std::optional<QDBusConnection> systemBus;     // none: the system bus
        std::optional<LoginItem> loginItem;           // none: the user's autostart folder
        std::shared_ptr<AlertPresenting> alerts;      // none: alert dialogs
        std::optional<double> launchStartTime;        // none: when main() ran
        std::function<void()> exit;                   // none: QCoreApplication::exit(0)
        // The status item; none: the system tray's, when the desktop has one.
        std::function<StatusItem*()> makeStatusItem;
        // The Firebase project; none: the build's (FirebaseOptions::fromBundle()).
        std::optional<FirebaseOptions> firebase;
        // Hands a link to the desktop; none: the desktop's opener (xdg-open).
        LinkOpener::Launch openLink;
    };

    AppComposition();
    explicit AppComposition(Options options);
    ~AppComposition();
    AppComposition(const AppComposition&) = delete;
    AppComposition& operator=(const AppComposition&) = delete;

    // Builds and starts everything. False when the application runs already
    // in this session: that one was asked to show its window, and this
    // process should end. The main window shows its splash before start()
    // returns; the back-end client, the routing screen, the SDK and Firebase
    // follow from the event loop once the splash is painted (at most
    // LaunchWaitsForFirstPaint later), so that the first window comes up
    // without waiting for them.
    bool start();
    static constexpr std::chrono::milliseconds LaunchWaitsForFirstPaint{1000};

    QuitController& quitController() { return *m_quit; }
    AppDelegate& appDelegate() { return *m_delegate; }
    MainWindowController* mainWindow() const { return m_window; }
    // The start-up routing screen (off screen until the splash ends); null
    // until the launch behind the splash has built it.
    InitialViewController* routingScreen() const { return m_routing; }

    // Brings the main window forward (a second start, the tray).
    void showMainWindow();
    // Brings the preferences window forward on `pane` (none: the window's
    // own choice): Ctrl+, in the main window, the tray, and every screen
    // through ShellNavigation::showPreferences().
    void showPreferences(std::optional<PreferencesPane> pane = std::nullopt);
    PreferencesWiring* preferences() const { return m_preferences.get(); }
    // Firebase Auth, Firestore and the Firebase service (null until the
    // launch behind the splash).
    FirebaseWiring* firebase() const { return m_firebase.get(); }

    // The status item's menu while a user is signed in; null when signed out
    // or when the desktop shows no status items.
    StatusMenu* statusMenu() const { return m_statusMenu.get(); }

private:
    void installProcessServices();
    void installTextsAndLinks();
    void installSharedHooks();
    void installNetworkingHooks();
    void buildQuitController();
    void finishLaunching();
    void buildMainWindow();
    QWidget* buildRoutingScreen();
    const FirebaseOptions& firebaseOptions();
    std::unique_ptr<InitialModel> makeStartupModel();

    Options m_options;
    std::unique_ptr<SingleInstance> m_instance;
    bool m_launchFinished = false;
    std::unique_ptr<CoreSetUp> m_coreSetUp;
    std::unique_ptr<FirebaseWiring> m_firebase;
    // The Firebase project, read once; the clients are built only for a
    // complete one.
    std::optional<FirebaseOptions> m_firebaseOptions;
    // The notification centre the Firebase service configures after each
    // sign-in; goes before m_firebase, whose Firestore it reads.
    std::shared_ptr<NotificationCenterService> m_notificationCenter;
    std::unique_ptr<PreferencesWiring> m_preferences;
    // The focus rings and Return on buttons, in every window.
    std::unique_ptr<KeyboardFocus> m_keyboardFocus;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<QuitController> m_quit;
    QPointer<MainWindowController> m_window;
    QPointer<InitialViewController> m_routing;
    // The connection banner on the given session bus, when one was given.
    std::unique_ptr<DesktopNotification> m_banner;
    NotificationCenter::Observation m_preferencesRequests;
    std::vector<std::function<void()>> m_teardown;
    void buildStatusMenu();
    void dropStatusMenu();
    std::unique_ptr<StatusMenu> m_statusMenu;
    // Dropped at sign-out, deleted later; whichever the event loop has not
    // deleted yet goes with the composition.
    std::vector<QPointer<StatusMenu>> m_droppedStatusMenus;
};
