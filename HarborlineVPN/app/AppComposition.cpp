#include "AppComposition.h"

#include "AccountSignInAlerts.h"
#include "AfterFirstPaint.h"
#include "AppLogging.h"
#include "ScreenPages.h"
#include "LocationPages.h"
#include "ShellPagesOfUpdates.h"
#include "PreferencesWiring.h"
#include "DashboardPages.h"
#include "FirebaseWiring.h"

#include <NotificationCenterService.h>

#include <AfterTunnelDown.h>
#include <Alert.h>
#include <AppLinks.h>
#include <AppManager.h>
#include <AppPreferences.h>
#include <ApplicationRelauncher.h>
#include <ConnectRefusalAlerts.h>
#include <CoreDataService.h>
#include <CoreSetUp.h>
#include <DesktopNotification.h>
#include <DesktopOpener.h>
#include <DialogAlertPresenter.h>
#include <InitialModel.h>
#include <InitialViewController.h>
#include <Keel.h>
#include <KeelAlertEngine.h>
#include <KeelVPNStatus.h>
#include <Keychain.h>
#include <KitValueTransformers.h>
#include <ConnectingServerNameValueTransformer.h>
#include <ValueTransformerRegistry.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <PreferencesWindowController.h>
#include <Networking.h>
#include <ProtocolSheetHooks.h>
#include <KeyboardFocus.h>
#include <SignInAlerts.h>
#include <SignOutFlow.h>
#include <ShellNavigation.h>
#include <SplashViewController.h>
#include <StatusMenu.h>
#include <StatusMenuDefaults.h>
#include <SystemTrayStatusItem.h>
#include <User.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>

AppComposition::AppComposition() : AppComposition(Options{}) {}

AppComposition::AppComposition(Options options) : m_options(std::move(options)) {}

AppComposition::~AppComposition() {
    if (m_notificationCenter) {
        // The list's feed reads Firebase's Firestore: it ends, and the list
        // goes, while the client is still there.
        m_firebase->setNotificationCenter(nullptr);
        m_notificationCenter->removeManager();
        NotificationCenterService::setSharedManager(nullptr);
        m_notificationCenter.reset();
    }
    m_firebase.reset();
    m_statusMenu.reset();
    m_preferencesRequests.reset();
    for (const QPointer<StatusMenu>& dropped : m_droppedStatusMenus)
        delete dropped.data();
    delete m_window;
    // Its windows and effects read the stores: before they are put back.
    m_preferences.reset();
    if (m_routing && !m_routing->parent()) {
        delete m_routing;
    }
    for (auto it = m_teardown.rbegin(); it != m_teardown.rend(); ++it) {
        (*it)();
    }
}

const FirebaseOptions& AppComposition::firebaseOptions() {
    if (!m_firebaseOptions)
        m_firebaseOptions = m_options.firebase ? *m_options.firebase : FirebaseOptions::fromBundle();
    return *m_firebaseOptions;
}

bool AppComposition::start() {
    installProcessServices();

    // Own the application's name first: a second start hands over to the
    // running one and ends here.
    m_instance = std::make_unique<SingleInstance>(m_options.sessionBus.value_or(QDBusConnection::sessionBus()),
                                                  BundleInfo::main().value(QString::fromLatin1(
                                                      BundleInfo::BundleIdentifierKey)));
    if (m_instance->claim() == SingleInstance::Claim::AlreadyRunning) {
        return false;
    }
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, [this] { showMainWindow(); });

    installTextsAndLinks();
    installSharedHooks();
    buildQuitController();
    m_preferences = std::make_unique<PreferencesWiring>(
        m_options.sessionBus.value_or(QDBusConnection::sessionBus()),
        m_options.systemBus.value_or(QDBusConnection::systemBus()),
        m_options.loginItem.value_or(LoginItem::makeDefault()), m_options.alerts);
    m_preferences->start();

    AppDelegate::Dependencies delegate;
    delegate.sessionBus = m_options.sessionBus;
    delegate.systemBus = m_options.systemBus;
    delegate.loginItem = m_options.loginItem;
    delegate.launchStartTime = m_options.launchStartTime;
    m_delegate = std::make_unique<AppDelegate>(std::move(delegate));

    // The window with its splash first: the rest of the launch runs once the
    // splash is on screen.
    buildMainWindow();
    AfterFirstPaint::run(m_window, LaunchWaitsForFirstPaint, [this] { finishLaunching(); });
    return true;
}

// The launch behind the splash: the back-end client, the routing screen,
// the SDK and Firebase. It runs once, after the splash's first paint, or
// when the splash hands over before that.
void AppComposition::finishLaunching() {
    if (m_launchFinished)
        return;
    m_launchFinished = true;
    installNetworkingHooks();
    // The routing screen's start-up model listens before the SDK is set up.
    buildRoutingScreen();
    // Reachability, error reporting, analytics and the SDK: now and after
    // every sign-in.
    m_coreSetUp = CoreSetUp::makeDefault();
    m_delegate->applicationDidFinishLaunching();
    // Firebase follows the sign-in state from here on.
    m_firebase = std::make_unique<FirebaseWiring>(firebaseOptions());
    if (Firestore* firestore = m_firebase->firestore()) {
        NotificationCenterService::Dependencies notifications;
        // Not owned: FirebaseWiring keeps the client for as long as the
        // bridge lives (see the destructor).
        notifications.firestore = std::shared_ptr<Firestore>(std::shared_ptr<Firestore>(), firestore);
        m_notificationCenter = NotificationCenterService::make(std::move(notifications));
        m_firebase->setNotificationCenter(m_notificationCenter.get());
    }
    m_firebase->start();
}

// The process-wide services that tests replace: clock, settings, keychain,
// the SDK and its firewall manager.
void AppComposition::installProcessServices() {
    if (m_options.clock) {
        Clock::setDefaultClock(m_options.clock);
        m_teardown.push_back([] { Clock::setDefaultClock(nullptr); });
    }
    if (m_options.defaults) {
        UserDefaults::setStandard(m_options.defaults);
        m_teardown.push_back([] { UserDefaults::setStandard(nullptr); });
    }
    if (m_options.keychain) {
        Keychain::setDefaultBackend(m_options.keychain);
        m_teardown.push_back([] { Keychain::setDefaultBackend(nullptr); });
    }
    if (m_options.keelManager) {
        KeelManager::setSharedInstance(m_options.keelManager);
        m_teardown.push_back([] { KeelManager::setSharedInstance(nullptr); });
    }
    if (m_options.firewall) {
        FirewallManager::setShared(std::move(m_options.firewall));
    }
    if (m_options.sessionBus) {
        // The connection banner goes to the same session as the rest.
        m_banner = std::make_unique<DesktopNotification>(QString::fromLatin1(DesktopNotification::ConnectionIdentifier),
                                                         QString::fromLatin1(DesktopNotification::ConnectionTitle),
                                                         *m_options.sessionBus);
        DesktopNotification::setConnection(m_banner.get());
        m_teardown.push_back([] { DesktopNotification::setConnection(nullptr); });
    }
}

void AppComposition::installTextsAndLinks() {
    L10n::install(AppPreferences().preferredLanguageCode());
    registerKitValueTransformers();
    ValueTransformerRegistry::shared().setTransformer(
        QString::fromLatin1(ConnectingServerNameValueTransformer::Name), &ConnectingServerNameValueTransformer::transformedValue);
    installAppQueryItems();
}

void AppComposition::installSharedHooks() {
    // Every sign-out goes through the one flow, which asks first while a
    // tunnel is up and waits for it to be down.
    SignOutFlow::Environment signOut;
    signOut.presenter = m_options.alerts;
    signOut.closePreferencesWindows = [alerts = m_options.alerts] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<PreferencesWindowController*>(widget)) {
                // An alert of a closed window would stay alone on screen and
                // act on an account that may be gone.
                Alert(alerts).dismissSheetsAttachedTo(window);
                window->close();
            }
        }
    };
    signOut.mainWindow = [this]() -> QWidget* { return m_window; };
    signOut.removeDeliveredNotifications = [] { DesktopNotification::closeConnectionNotification(); };
    SignOutFlow::Environment::setShared(std::move(signOut));
    m_teardown.push_back([] { SignOutFlow::Environment::setShared({}); });
    const auto logOut = [] { SignOutFlow::makeDefault()->logoutAskingIfConnected(); };

    AlertEnvironment alerts;
    // Every link the application opens goes through one opener, which tells
    // the user when no browser could open it.
    LinkOpener::Launch launch = m_options.openLink;
    if (!launch)
        launch = [](const QUrl& url, std::function<void(bool)> done) { DesktopOpener().open(url, std::move(done)); };
    alerts.openUrl = [opener = LinkOpener(m_options.alerts, std::move(launch))](const QUrl& url) { opener.open(url); };
    alerts.logOut = logOut;
    alerts.relaunch = [this](std::chrono::milliseconds after) {
        ApplicationRelauncher({}, [this] { m_quit->quitNow(); }).relaunch(after);
    };
    alerts.makeEngine = [] { return KeelAlertEngine::makeDefault(); };
    alerts.releaseKillSwitch = [] { FirewallManager::shared().disableFirewall([](bool) {}); };
    alerts.makeEventTracker = [] { return EventTracker::makeDefault(); };
    AlertEnvironment::setShared(std::move(alerts));
    m_teardown.push_back([] { AlertEnvironment::setShared({}); });

    SignInAlerts::setShared(std::make_shared<AccountSignInAlerts>(m_options.alerts));
    m_teardown.push_back([] { SignInAlerts::setShared(nullptr); });

    // The engine asks from the SDK's thread; the sheet shows on the main
    // window, on the main thread.
    EngineUiHooks::setShared(ProtocolSheetHooks::make([this]() -> QWidget* { return m_window; }));
    m_teardown.push_back([] { EngineUiHooks::setShared({}); });

    // The keyboard's focus shows, and Return presses buttons, in every window.
    m_keyboardFocus = std::make_unique<KeyboardFocus>();
}

// The back-end client, made here (its TLS set-up is the costly part), before
// anything of the launch sends a request.
void AppComposition::installNetworkingHooks() {
    Networking& networking = Networking::shared();
    networking.setVpnStatusProvider([] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); });
    networking.setSessionExpiredHandler([] { SignOutFlow::makeDefault()->logoutAskingIfConnected(); });
}

void AppComposition::buildQuitController() {
    QuitController::Dependencies quit;
    quit.vpnStatus = [] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); };
    quit.relaunching = [] { return ApplicationRelauncher::relaunchInProgress(); };
    quit.ask = [this](AlertDescription alert) { Alert(m_options.alerts).show(std::move(alert)); };
    quit.disconnectAndAwait = [](std::function<void()> whenDown) {
        const std::shared_ptr<AlertEngine> engine = KeelAlertEngine::makeDefault();
        AfterTunnelDown::start(
            engine,
            [whenDown](AfterTunnelDown::Outcome outcome) {
                if (outcome == AfterTunnelDown::Outcome::StillUp) {
                    qCWarning(lcApp) << "The tunnel did not go down in time; quitting anyway";
                }
                whenDown();
            },
            NotificationCenter::defaultCenter(),
            Clock::defaultClock(), AfterTunnelDown::sharedFirewallRelease());
        engine->disconnectVPN();
        AppManager::shared().lastVPNStateConnected = false;
    };
    quit.willTerminate = [this] { m_delegate->applicationWillTerminate(); };
    // The data store's pending changes, then the settings file, which is
    // written off the main thread: wait until it holds every change.
    quit.saveStores = [] {
        CoreDataService::shared().saveContext();
        UserDefaults::standard().synchronize();
    };
    // Ends the event loop whatever windows are open. QCoreApplication::quit()
    // would first ask every top-level window to close and drop the quit when
    // one refuses while another is still visible: the main window always
    // refuses (it hides), and a tray icon on an XEmbed tray is a visible
    // top-level window of its own.
    quit.exit = m_options.exit ? m_options.exit : [] { QCoreApplication::exit(0); };
    m_quit = std::make_unique<QuitController>(std::move(quit));

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        gui->setQuitOnLastWindowClosed(false);
        QObject::connect(gui, &QGuiApplication::commitDataRequest, m_quit.get(),
                         [this](QSessionManager& manager) { m_quit->commitData(manager); });
    }
}

void AppComposition::buildMainWindow() {
    auto* window = new MainWindowController;
    // The splash, then the routing screen built behind it.
    window->setContent(new SplashViewController([this]() -> QWidget* {
        finishLaunching();
        return m_routing ? m_routing.data() : buildRoutingScreen();
    }));
    auto* quit = new QShortcut(QKeySequence::Quit, window);
    quit->setContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QShortcut::activated, m_quit.get(), [this] { m_quit->requestQuit(); });
    // Ctrl+W closes the window as the desktop's other windows do: it hides,
    // the program goes on.
    auto* close = new QShortcut(QKeySequence::Close, window);
    QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    auto* preferences = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), window);
    QObject::connect(preferences, &QShortcut::activated, window, [this] { showPreferences(); });
    m_preferencesRequests = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ScreenNotificationNames::ShowPreferencesWindow), [this, window](const Notification& request) {
            // Screens may ask from another thread: the window opens on ours.
            const std::optional<PreferencesPane> pane = ShellNavigation::paneOf(request);
            QMetaObject::invokeMethod(window, [this, pane] { showPreferences(pane); });
        });
    m_window = window;
    showMainWindow();
}

// The routing screen over the start-up model. It is built before the SDK is
// set up, so that its model hears "KeelSDKInitialized", and waits off screen
// until the splash hands over. The pages of later screens are registered in
// `pages`; a slot without one shows an empty page.
QWidget* AppComposition::buildRoutingScreen() {
    InitialViewEnvironment routing;
    routing.alerts = m_options.alerts;
    // The status item is there while a user is signed in: the main content
    // makes it when it first shows or at a sign-in, and drops it at sign-out.
    routing.main.createStatusMenu = [this] { buildStatusMenu(); };
    routing.main.dropStatusMenu = [this] { dropStatusMenu(); };
    routing.makeModel = [this] { return makeStartupModel(); };
    // The screens of the main window's tabs.
    registerLocationPages(routing.pages, m_options.alerts);
    registerScreenPages(routing.pages, m_options.alerts);
    registerUpdateAndAboutPages(routing.pages, m_options.alerts, [this] { m_quit->requestQuit(); });
    m_preferences->registerPages(routing.pages);
    // A build without a Firebase project gets no notification centre (see
    // start()), and so no entry that leads to a blank page. The routing
    // screen may build the dashboard before Firebase is wired.
    registerDashboardPages(routing.pages, m_options.alerts, [this] { return firebaseOptions().isComplete(); });
    m_routing = new InitialViewController(std::move(routing));
    return m_routing;
}

std::unique_ptr<InitialModel> AppComposition::makeStartupModel() {
    InitialModel::Environment environment;
    // Registered once, at start-up, with the other shared hooks.
    environment.registerValueTransformers = [] {};
    environment.signOut = [](std::function<void(bool)> done) {
        SignOutFlow::makeDefault()->logoutAskingIfConnected(std::move(done));
    };
    environment.attachRefusalAlerts = [presenter = m_options.alerts](KeelConnectRequest& request) {
        ConnectRefusalAlerts(AlertEnvironment::shared(), presenter).attach(request, AppScreen::Dashboard);
    };
    environment.releaseKillSwitch = AfterTunnelDown::sharedFirewallRelease();
    return std::make_unique<InitialModel>(AppPreferences(), User(), Keel::makeDefault(),
                                          KeelDataFetcher::makeDefault(), PreservedPreferences(),
                                          Networking::shared(), std::move(environment));
}

void AppComposition::showPreferences(std::optional<PreferencesPane> pane) {
    if (m_preferences) {
        m_preferences->showWindow(pane);
    }
}

void AppComposition::showMainWindow() {
    if (!m_window) {
        return;
    }
    m_window->present();
}

// The status item with its menu, over the same services as the window.
void AppComposition::buildStatusMenu() {
    if (m_statusMenu)
        return;
    StatusItem* item = nullptr;
    if (m_options.makeStatusItem)
        item = m_options.makeStatusItem();
    else if (SystemTrayStatusItem::isAvailable())
        item = new SystemTrayStatusItem;
    if (!item) {
        qCInfo(lcApp) << "The desktop shows no status items; the application runs without one";
        return;
    }
    StatusMenuModel::Environment menu = makeStatusMenuEnvironment(m_options.alerts);
    menu.showTab = [this](AppMainTab tab) {
        showMainWindow();
        ShellNavigation::show(tab);
    };
    menu.showPreferences = [this] { showPreferences(); };
    menu.quit = [this] {
        showMainWindow();
        m_quit->requestQuit();
    };
    m_statusMenu = std::make_unique<StatusMenu>(item, std::move(menu));
    item->setParent(m_statusMenu.get());
}

void AppComposition::dropStatusMenu() {
    // The sign-out may run from one of the menu's own entries: the menu and
    // its item go once control is back in the event loop.
    if (StatusMenu* menu = m_statusMenu.release()) {
        menu->deleteLater();
        std::erase_if(m_droppedStatusMenus, [](const QPointer<StatusMenu>& gone) { return gone.isNull(); });
        m_droppedStatusMenus.push_back(menu);
    }
}
