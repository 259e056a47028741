#include "AppDelegate.h"

#include "EngineTest.h"
#include "PrivateSessionBus.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <AppPreferences.h>
#include <DBusNameOwner.h>
#include <DBusNames.h>
#include <DistributedNotificationCenter.h>
#include <KeelVPNStatus.h>
#include <LauncherNotifications.h>

#include <QCoreApplication>
#include <ostream>
#include <QDir>
#include <QFile>

namespace {

const QString kAppId = QStringLiteral("com.volix.mac.HarborlineVPN");
const QString kLauncherId = QStringLiteral("com.volix.mac.HarborlineVPNLauncher");

// The delegate over the engine fixture's simulated SDK, stores and clock, a
// login-items folder with the launcher's entry and an autostart folder of
// the test's own.
class AppDelegateTest : public EngineTest {
public:
    AppDelegateTest() {
        setVersion(QStringLiteral("1.1"), QStringLiteral("11"));
        QDir().mkpath(loginItems());
        QFile entry(loginItems() + QStringLiteral("/") + kLauncherId + QStringLiteral(".desktop"));
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=HarborlineVPN\nExec=/usr/libexec/launcher\n");
    }

    ~AppDelegateTest() override { delegate.reset(); }

    void setVersion(const QString& shortVersion, const QString& build) {
        QVariantMap values = bundle.values();
        values.insert(QString::fromLatin1(BundleInfo::ShortVersionKey), shortVersion);
        values.insert(QString::fromLatin1(BundleInfo::BuildNumberKey), build);
        values.insert(QString::fromLatin1(BundleInfo::BundleIdentifierKey), kAppId);
        values.insert(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey), kLauncherId);
        bundle = BundleInfo(values);
    }

    QString loginItems() const { return folders.path() + QStringLiteral("/loginitems"); }
    QString autostartEntry() const {
        return folders.path() + QStringLiteral("/autostart/") + kLauncherId + QStringLiteral(".desktop");
    }

    AppDelegate& make(std::optional<QDBusConnection> sessionBus = std::nullopt) {
        AppDelegate::Dependencies deps;
        deps.bundle = bundle;
        deps.defaults = defaults.get();
        deps.clock = &clock;
        deps.makeEventTracker = [this] { return eventTracker(); };
        deps.makeKeel = [this] { return keel(); };
        deps.makeDataFetcher = [this] { return fetcher(); };
        deps.makeUser = [this] { return user(); };
        deps.makePreservedPreferences = [this] { return preservedPreferences(); };
        deps.loginItem = LoginItem(loginItems(), folders.path() + QStringLiteral("/autostart"));
        deps.sessionBus = sessionBus.value_or(QDBusConnection(QStringLiteral("no-session-bus")));
        deps.systemBus = QDBusConnection(QStringLiteral("no-system-bus"));
        deps.launchStartTime = static_cast<double>(clock.now().toMSecsSinceEpoch() - 250) / 1000.0;
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        return *delegate;
    }

    void launch() {
        make().applicationDidFinishLaunching();
        run();
    }

    QTemporaryDir folders;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, LaunchTimeIsSentInMilliseconds) {
    launch();
    const auto launched = tracking->last(QStringLiteral("app_launched"));
    ASSERT_TRUE(launched.has_value());
    EXPECT_DOUBLE_EQ(launched->value(QStringLiteral("launch_time")).toDouble(), 250.0);
}

struct VersionCase {
    const char* name;
    std::optional<QString> stored;
    bool updated;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class AppDelegateVersionTest : public AppDelegateTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AppDelegateVersionTest, RecordsTheVersionAndSendsAnUpdateOnlyOnAChange) {
    const VersionCase& c = GetParam();
    const QString key = QString::fromLatin1(AppPreferences::VersionKey);
    if (c.stored) {
        defaults->setString(key, *c.stored);
    }
    launch();
    EXPECT_EQ(defaults->string(key), QStringLiteral("1.1 (11)"));
    EXPECT_EQ(tracking->count(QStringLiteral("app_updated")), c.updated ? 1 : 0);
    // Set on an update (reading it would store its default).
    EXPECT_EQ(defaults->contains(QStringLiteral("UserPreferences.readNotificationsFromFirestoreCache")),
              c.updated);
    if (c.updated) {
        const auto event = tracking->last(QStringLiteral("app_updated"));
        EXPECT_EQ(event->value(QStringLiteral("from")).toString(), *c.stored);
        EXPECT_EQ(event->value(QStringLiteral("to")).toString(), QStringLiteral("1.1 (11)"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AppDelegateVersionTest,
    ::testing::Values(VersionCase{"FirstLaunch", std::nullopt, false},
                      VersionCase{"SameVersion", QStringLiteral("1.1 (11)"), false},
                      VersionCase{"NewVersion", QStringLiteral("1.0 (10)"), true},
                      VersionCase{"NewBuildOnly", QStringLiteral("1.1 (10)"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDelegateTest, TheNextLaunchAfterAnUpdateSendsNothing) {
    defaults->setString(QString::fromLatin1(AppPreferences::VersionKey), QStringLiteral("1.0 (10)"));
    launch();
    delegate.reset();
    tracking->clear();
    launch();
    EXPECT_EQ(tracking->count(QStringLiteral("app_updated")), 0);
}

TEST_F(AppDelegateTest, SetsTheSdkUpAtLaunch) {
    signIn();
    launch();
    EXPECT_EQ(sdkCalls(QStringLiteral("configure")), 1);
    EXPECT_EQ(sdkCalls(QStringLiteral("setKeelCredential")), 1);
}

TEST_F(AppDelegateTest, LoadsTheLocationsThreeSecondsAfterLaunchWhenNoneAreCached) {
    launch();
    advance(std::chrono::milliseconds(2900));
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 0);
    advance(std::chrono::milliseconds(100));
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 1);
    advance(std::chrono::seconds(2));
    EXPECT_FALSE(appPreferences().countries().isEmpty());
}

QStringList g_appLines;
QtMessageHandler g_previousHandler = nullptr;

void keepAppLines(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QLatin1String(context.category).startsWith(QLatin1String("hv.app")))
        g_appLines.append(message);
    g_previousHandler(type, context, message);
}

// A failed load was logged as a success.
TEST_F(AppDelegateTest, TheLocationLoadIsLoggedAsItEnded) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "loaded");
        appPreferences().setCountries(std::nullopt);
        if (fails)
            sdk->simulation().failCountries(KeelErrorCode::NotConnected);
        g_appLines.clear();
        g_previousHandler = qInstallMessageHandler(keepAppLines);
        launch();
        advance(std::chrono::seconds(5));
        qInstallMessageHandler(g_previousHandler);
        delegate.reset();
        EXPECT_EQ(g_appLines.filter(QStringLiteral("Fetched countries successfully")).size(), fails ? 0 : 1);
        EXPECT_EQ(g_appLines.filter(QStringLiteral("could not be fetched")).size(), fails ? 1 : 0);
    }
}

TEST_F(AppDelegateTest, ALaunchWithCachedCountriesNeverAsksTheSdkForThem) {
    KeelCountry country;
    country.iso = QStringLiteral("DE");
    country.name = QStringLiteral("Germany");
    appPreferences().setCountries(QList<KeelCountry>{country});
    launch();
    advance(std::chrono::seconds(10));
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 0);
}

// The user's start-at-log-in choice is applied as stored; it is not turned
// back on at every launch.
TEST_F(AppDelegateTest, AppliesTheStoredStartAtLoginChoice) {
    for (const bool chosen : {true, false, true}) {
        SCOPED_TRACE(chosen);
        preservedPreferences().setLaunchOnStartUp(chosen);
        launch();
        EXPECT_EQ(QFile::exists(autostartEntry()), chosen);
    }
}

struct WakeCase {
    const char* name;
    bool autoConnectFromSleep;
    bool signedIn;
    bool tunnelUp;
    bool reconnects;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class AppDelegateWakeTest : public AppDelegateTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(AppDelegateWakeTest, ReconnectsAfterWakeOnlyWhenAskedSignedInAndDown) {
    const WakeCase& c = GetParam();
    Keel engine = setUpKeel();
    if (c.tunnelUp) {
        engine.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
        advance(std::chrono::seconds(10));
        ASSERT_EQ(manager->getCurrentVPNStatus(), KeelVPNStatus::Connected);
    }
    user().setLoggedIn(c.signedIn);
    preservedPreferences().setAutoConnectFromSleep(c.autoConnectFromSleep);
    make().macDidWake();
    run();
    EXPECT_EQ(sdkCalls(QStringLiteral("reconnect")), c.reconnects ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wake, AppDelegateWakeTest,
                         ::testing::Values(WakeCase{"AskedSignedInDown", true, true, false, true},
                                           WakeCase{"NotAsked", false, true, false, false},
                                           WakeCase{"SignedOut", true, false, false, false},
                                           WakeCase{"TunnelUp", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Quitting kept turning "check for updates automatically" back on; the
// user's choice now survives a quit.
TEST_F(AppDelegateTest, TerminationKeepsTheUpdateChoiceAndStopsTheLocationLoad) {
    preservedPreferences().setAutomaticallyCheckForUpdate(false);
    launch();
    delegate->applicationWillTerminate();
    delegate->applicationWillTerminate();
    EXPECT_FALSE(preservedPreferences().automaticallyCheckForUpdate());
    advance(std::chrono::seconds(5));
    EXPECT_EQ(sdkCalls(QStringLiteral("getCountries")), 0);
}

TEST_F(AppDelegateTest, WithoutASystemBusThereIsNoWakeListening) {
    launch();
    EXPECT_FALSE(delegate->isListeningForWake());
}

class AppDelegateBusTest : public AppDelegateTest {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        appBus = bus.connect(QStringLiteral("app"));
        launcherBus = bus.connect(QStringLiteral("launcher"));
    }

    PrivateSessionBus bus;
    QDBusConnection appBus{QString()};
    QDBusConnection launcherBus{QString()};
};

TEST_F(AppDelegateBusTest, TellsARunningLauncherToQuitFromTheApplicationsOwnName) {
    DBusNameOwner appName(appBus, kAppId);
    ASSERT_TRUE(appName.acquire());
    DBusNameOwner launcherName(launcherBus, kLauncherId);
    ASSERT_TRUE(launcherName.acquire());
    QStringList heard;
    auto observer = DistributedNotificationCenter(launcherBus)
                        .addObserver(QString::fromLatin1(LauncherNotifications::KillLauncher), kAppId, kAppId,
                                     [&heard](const DistributedNotification& n) { heard.append(n.object); });
    ASSERT_TRUE(observer->isActive());
    make(appBus).applicationDidFinishLaunching();
    EXPECT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard, QStringList{kAppId});
}

TEST_F(AppDelegateBusTest, PostsNothingWhenNoLauncherRuns) {
    DBusNameOwner appName(appBus, kAppId);
    ASSERT_TRUE(appName.acquire());
    int heard = 0;
    auto observer = DistributedNotificationCenter(launcherBus)
                        .addObserver(QString::fromLatin1(LauncherNotifications::KillLauncher), {}, kAppId,
                                     [&heard](const DistributedNotification&) { ++heard; });
    make(appBus).applicationDidFinishLaunching();
    PrivateSessionBus::flush(appBus);
    PrivateSessionBus::flush(launcherBus);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 0);
}

} // namespace
