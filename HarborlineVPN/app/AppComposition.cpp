#include "AppComposition.h"

#include "AccountSignInAlerts.h"
#include "AppLogging.h"
#include "HideOnClose.h"

#include <AnalyticsClient.h>
#include <AppLinks.h>
#include <AppManager.h>
#include <AppPreferences.h>
#include <ApplicationRelauncher.h>
#include <DialogAlertPresenter.h>
#include <ErrorReporting.h>
#include <HarborlineVPNKeys.h>
#include <Keel.h>
#include <KeelAlertEngine.h>
#include <KeelVPNStatus.h>
#include <Keychain.h>
#include <KitValueTransformers.h>
#include <L10n.h>
#include <Networking.h>
#include <SignInAlerts.h>
#include <User.h>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>

AppComposition::AppComposition() : AppComposition(Options{}) {}

AppComposition::AppComposition(Options options) : m_options(std::move(options)) {}

AppComposition::~AppComposition() {
    delete m_window;
    for (auto it = m_teardown.rbegin(); it != m_teardown.rend(); ++it) {
        (*it)();
    }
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
    AppManager::shared().restoreTokens();
    installSharedHooks();
    buildQuitController();

    AppDelegate::Dependencies delegate;
    delegate.sessionBus = m_options.sessionBus;
    delegate.systemBus = m_options.systemBus;
    delegate.loginItem = m_options.loginItem;
    delegate.launchStartTime = m_options.launchStartTime;
    m_delegate = std::make_unique<AppDelegate>(std::move(delegate));

    // Core set-up: reachability, error reporting, analytics; the delegate
    // then sets up the SDK.
    Networking::shared().startReachabilityListening();
    ErrorReporting::start(User());
    AnalyticsClient::initialize(HarborlineVPNKeys().analyticsToken(), std::chrono::seconds(60));

    m_delegate->applicationDidFinishLaunching();
    buildMainWindow();
    return true;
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
}

void AppComposition::installTextsAndLinks() {
    L10n::install(AppPreferences().preferredLanguageCode());
    registerKitValueTransformers();
    installAppQueryItems();
}

void AppComposition::installSharedHooks() {
    Networking& networking = Networking::shared();
    networking.setVpnStatusProvider([] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); });

    AlertEnvironment alerts;
    alerts.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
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
}

void AppComposition::buildQuitController() {
    QuitController::Dependencies quit;
    quit.vpnStatus = [] { return Keel::makeDefault().keelManager().getCurrentVPNStatus(); };
    quit.relaunching = [] { return ApplicationRelauncher::relaunchInProgress(); };
    quit.ask = [this](AlertDescription alert) { Alert(m_options.alerts).show(std::move(alert)); };
    quit.disconnectAndAwait = [](std::function<void()> whenDown) {
        AppManager::shared().lastVPNStateConnected = false;
        Keel::makeDefault().keelManager().disconnectVPN();
        whenDown();
    };
    quit.willTerminate = [this] { m_delegate->applicationWillTerminate(); };
    quit.saveStores = [] {};
    quit.exit = m_options.exit ? m_options.exit : [] { QCoreApplication::quit(); };
    m_quit = std::make_unique<QuitController>(std::move(quit));

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        gui->setQuitOnLastWindowClosed(false);
        QObject::connect(gui, &QGuiApplication::commitDataRequest, m_quit.get(),
                         [this](QSessionManager& manager) { m_quit->commitData(manager); });
    }
}

void AppComposition::buildMainWindow() {
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("HarborlineVPN"));
    window->setFixedSize(400, 600);
    window->installEventFilter(new HideOnClose(window));
    auto* quit = new QShortcut(QKeySequence::Quit, window);
    quit->setContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QShortcut::activated, m_quit.get(), [this] { m_quit->requestQuit(); });
    m_window = window;
    showMainWindow();
}

void AppComposition::showMainWindow() {
    if (!m_window) {
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
