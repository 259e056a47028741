#include "AppJourney.h"
#include "WaitUntil.h"

#include <AnalyticsClient.h>
#include <AppManager.h>
#include <AppPreferences.h>
#include <BundleInfo.h>
#include <AuthObject.h>
#include <ConnectRefusalAlerts.h>
#include <ConnectionStateViewController.h>
#include <DashboardViewController.h>
#include <DemoAccounts.h>
#include <ExtensionManager.h>
#include <FakeWebView.h>
#include <FirewallManager.h>
#include <KeelDataFetcher.h>
#include <KeelInventory.h>
#include <Keychain.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <TabAppearance.h>
#include <TabsViewController.h>
#include <User.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QFile>

namespace {

std::unique_ptr<FakeBackend>& backendSlot() {
    static std::unique_ptr<FakeBackend> backend;
    return backend;
}

} // namespace

std::optional<QByteArray> ListedKeychain::read(const QString& key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_items.constFind(key);
    return it == m_items.constEnd() ? std::nullopt : std::optional<QByteArray>(*it);
}

bool ListedKeychain::write(const QString& key, const QByteArray& secret) {
    std::lock_guard lock(m_mutex);
    m_items.insert(key, secret);
    return true;
}

bool ListedKeychain::remove(const QString& key) {
    std::lock_guard lock(m_mutex);
    m_items.remove(key);
    return true;
}

void ListedKeychain::clear() {
    std::lock_guard lock(m_mutex);
    m_items.clear();
}

QStringList ListedKeychain::keys() const {
    std::lock_guard lock(m_mutex);
    return m_items.keys();
}

AlertDescription& KeptAlerts::last() {
    EXPECT_FALSE(shown.empty());
    if (shown.empty()) {
        shown.emplace_back();
    }
    return shown.back();
}

void KeptAlerts::dismissAttachedTo(QWidget* window) {
    std::vector<AlertDescription> ending;
    for (auto it = shown.begin(); it != shown.end();) {
        if (window && it->window && it->window->window() == window->window()) {
            ending.push_back(std::move(*it));
            it = shown.erase(it);
        } else {
            ++it;
        }
    }
    // Answered once out of `shown`: an answer may show the next alert.
    for (AlertDescription& alert : ending) {
        alert.respond(AlertDescription::Stopped);
        ended.push_back(std::move(alert));
    }
}

QStringList KeptAlerts::titles() const {
    QStringList titles;
    for (const AlertDescription& alert : shown) {
        titles.append(alert.title);
    }
    return titles;
}

void AppJourney::SetUpTestSuite() {
    if (backendSlot()) {
        return;
    }
    backendSlot() = std::make_unique<FakeBackend>();
    // Stopped with the application, while Qt still runs: its server threads
    // must not outlive the process's Qt objects.
    qAddPostRoutine([] { backendSlot().reset(); });
    ASSERT_TRUE(backendSlot()->isListening()) << backendSlot()->errorString().toStdString();
    static QTemporaryDir caFolder;
    const QString caFile = caFolder.path() + QStringLiteral("/ca.pem");
    QFile ca(caFile);
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(FakeBackend::caCertificatePem());
    ca.close();
    const QByteArray base = backendSlot()->baseUrl().toString().toUtf8();
    for (const char* variable :
         {"HV_API_BASE_URL", "HV_ASSET_BASE_URL", "HV_CDN_BASE_URL", "HV_PACKAGE_BASE_URL", "HV_FIREBASE_BASE_URL"}) {
        qputenv(variable, base);
    }
    qputenv("HV_API_CA_FILE", caFile.toUtf8());
}

FakeBackend& AppJourney::backend() {
    return *backendSlot();
}

std::shared_ptr<ManualClock> AppJourney::processClock() {
    static const auto clock = std::make_shared<ManualClock>();
    return clock;
}

std::shared_ptr<UserDefaults> AppJourney::processDefaults() {
    static const auto defaults = std::make_shared<UserDefaults>();
    return defaults;
}

std::shared_ptr<ListedKeychain> AppJourney::processKeychain() {
    static const auto keychain = std::make_shared<ListedKeychain>();
    return keychain;
}

AppJourney::AppJourney() {
    defaults->clear();
    keychain->clear();
    // In place before anything is signed in; the composition installs the
    // same ones again.
    Clock::setDefaultClock(clock);
    UserDefaults::setStandard(defaults);
    Keychain::setDefaultBackend(keychain);
    AppManager::shared().signOut();
    // Pages with a web view get one without an engine: the real engine is
    // driven by its own journey under a virtual display.
    FakeWebView::install();

    KeelManager::Dependencies dependencies;
    dependencies.options.appGroupRoot = folders.path() + QStringLiteral("/groups");
    dependencies.options.extensionProgram.clear();
    dependencies.options.latencySeed.reset();
    dependencies.clock = clock.get();
    dependencies.extensions = std::make_shared<ExtensionManager>(*clock);
    sdk = std::make_shared<KeelManager>(std::move(dependencies));

    // Analytics go to the local back end, never out of the machine.
    auto analytics = std::make_shared<AnalyticsClient>(*clock);
    analytics->setServerUrl(backend().url(QStringLiteral("/analytics")));
    analytics->setSslConfiguration(FakeBackend::sslConfiguration());
    AnalyticsClient::setMainInstance(analytics);
}

AppJourney::~AppJourney() {
    // Let the SDK's owed answers arrive while everything is in place.
    for (int i = 0; i < 3; ++i) {
        advance(std::chrono::seconds(5));
    }
    // Kept alerts hold their answers, which hold the presenter that keeps
    // them: let them go.
    alerts->shown.clear();
    alerts->ended.clear();
    app.reset();
    AnalyticsClient::setMainInstance(nullptr);
    Keychain::setDefaultBackend(nullptr);
    UserDefaults::setStandard(nullptr);
    Clock::setDefaultClock(nullptr);
    backend().clearScript();
    if (m_offersNoUpdate)
        backend().setLatestVersion(QStringLiteral("3.5.0"), QStringLiteral("https://harborline.test/release-notes/mac"));
}

void AppJourney::offerNoUpdate() {
    const QString running = BundleInfo::main().value(QString::fromLatin1(BundleInfo::ShortVersionKey));
    backend().setLatestVersion(running, QStringLiteral("https://harborline.test/notes"));
    m_offersNoUpdate = true;
}

bool AppJourney::start() {
    AppComposition::Options options;
    options.clock = clock;
    options.keelManager = sdk;
    options.firewall = std::make_unique<FirewallManager>(helper, helperInstaller);
    options.defaults = defaults;
    options.keychain = keychain;
    options.sessionBus = bus.connect(QStringLiteral("app"));
    options.systemBus = QDBusConnection(QStringLiteral("no-system-bus"));
    options.loginItem = LoginItem(folders.path() + QStringLiteral("/loginitems"),
                                  folders.path() + QStringLiteral("/autostart"));
    options.alerts = alerts;
    options.launchStartTime = static_cast<double>(clock->now().toMSecsSinceEpoch()) / 1000.0;
    if (!realExit)
        options.exit = [this] { ++exits; };
    options.makeStatusItem = makeStatusItem;
    options.firebase = firebase;
    options.openLink = [this](const QUrl& url, std::function<void(bool)> done) {
        openedLinks.append(url);
        done(browserOpensLinks);
    };
    app = std::make_unique<AppComposition>(std::move(options));
    const bool started = app->start();
    run();
    return started;
}

AppJourney::Account AppJourney::multiAccount() {
    // The fake back end numbers its customers from the demo's.
    return Account{DemoAccounts::MultiEmail, DemoAccounts::ClientId + 2, DemoAccounts::MultiVpnUsername,
                   DemoAccounts::MultiVpnPassword};
}

void AppJourney::setTestGroup(const char* vpnUsername, const char* group) {
    defaults->setString(QString::fromLatin1(vpnUsername) + QStringLiteral(".userTestGroup"),
                        QString::fromLatin1(group));
}

void AppJourney::signIn() {
    signIn(Account());
}

void AppJourney::signIn(const Account& account) {
    const FakeTokenPair tokens = backend().signIn(QString::fromLatin1(account.email));
    AuthObject record;
    record.accessToken = tokens.accessToken;
    record.refreshToken = tokens.refreshToken;
    record.accessTokenExpiry = tokens.accessTokenLifetime;
    record.refreshTokenExpiry = tokens.refreshTokenLifetime;
    record.tokenType = QStringLiteral("Bearer");
    record.customerId = tokens.customerId;
    AppManager::shared().save(record, false);

    User user;
    user.setClientId(account.clientId);
    user.setVpnUsername(QString::fromLatin1(account.vpnUsername));
    user.setVpnPassword(QString::fromLatin1(account.vpnPassword));
    user.setStatus(User::Status::Active);
    user.setLoggedIn(true);
    user.setUserNotMigratedToFA(false);
    user.setUserNotMigratedToEmail(false);
}

bool AppJourney::reachMainPage() {
    // The splash's three seconds, then the sign-in page's three.
    advance(std::chrono::milliseconds(6200));
    return waitUntil([this] {
        run();
        InitialViewController* routing = app->routingScreen();
        return routing && routing->currentPage() == InitialViewController::Page::Main;
    });
}

ConnectionComponentsController* AppJourney::shownDashboard() const {
    auto* page = app->mainWindow()->findChild<ConnectionStateViewController*>();
    return page && page->isVisible() ? page->content() : nullptr;
}

bool AppJourney::waitForDashboard() {
    return waitUntil([this] {
        run();
        return shownDashboard() != nullptr;
    });
}

void AppJourney::run() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        helperQueue.drain();
    }
}

void AppJourney::advance(std::chrono::milliseconds by) {
    const std::chrono::milliseconds step(100);
    for (std::chrono::milliseconds done(0); done < by; done += step) {
        run();
        clock->advance(std::min(step, by - done));
    }
    run();
}

void AppJourney::connectTo(const QString& iso, const QString& name, bool checkRunning) {
    KeelConnectRequest request;
    request.server = std::make_shared<KeelDataFetcher::Server>(iso, name, KeelDataFetcher::ServerType::Country, iso);
    request.checkRunningConnection = checkRunning;
    ConnectRefusalAlerts(AlertEnvironment::shared(), alerts).attach(request, AppScreen::Dashboard);
    Keel::makeDefault().connect(std::move(request));
    run();
}

int AppJourney::vpnStatus() const {
    return sdk->getCurrentVPNStatus();
}

QString AppJourney::accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QAbstractButton* AppJourney::shownButton(QWidget* window, const QString& name) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && accessibleName(button) == name) {
            EXPECT_EQ(found, nullptr) << "two buttons are named " << name.toStdString();
            found = button;
        }
    }
    return found;
}

QString AppJourney::shownButtonNames(QWidget* window) {
    QStringList names;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled())
            names.append(QLatin1Char('"') + accessibleName(button) + QLatin1Char('"'));
    }
    return names.join(QStringLiteral(", "));
}

bool AppJourney::press(QWidget* window, const QString& name) {
    QAbstractButton* button = shownButton(window, name);
    EXPECT_NE(button, nullptr) << "no button \"" << name.toStdString() << "\" among "
                               << shownButtonNames(window).toStdString();
    if (!button)
        return false;
    button->click();
    advance(std::chrono::milliseconds(600));
    return true;
}

void AppJourney::startOnDashboard(Appearance appearance) {
    offerNoUpdate();
    User().setDedicatedIPDetail(
        DedicatedIPDetail{QStringLiteral("10.0.0.1"), QStringLiteral("us"), {DedicatedIPHost{}}});
    setTestGroup(DemoAccounts::VpnUsername, "GroupA");
    defaults->setInteger(QString::fromLatin1(AppPreferences::AppearanceKey), static_cast<int>(appearance));
    signIn();
    ASSERT_TRUE(start());
    ASSERT_TRUE(reachMainPage());
    ASSERT_TRUE(waitForDashboard());
}

void AppJourney::openFromSideMenu(AppMainTab tab) {
    QWidget* window = app->mainWindow();
    auto* container = window->findChild<DashboardViewController*>();
    ASSERT_NE(container, nullptr);
    ASSERT_TRUE(press(window, QStringLiteral("Menu")));
    ASSERT_NE(container->sideMenu(), nullptr);
    ASSERT_TRUE(press(container->sideMenu(), L10n::text(TabAppearance::titleKey(tab))));
    ASSERT_EQ(container->selectedTab(), tab);
}
