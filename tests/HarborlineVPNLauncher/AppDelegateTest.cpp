#include "AppDelegate.h"

#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <DBusNameOwner.h>
#include <DBusNames.h>
#include <DistributedNotificationCenter.h>

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

const QString kAppId = QStringLiteral("com.volix.mac.HarborlineVPN");
const QString kLauncherId = QStringLiteral("com.volix.mac.HarborlineVPNLauncher");
const QString kLauncherPath = QStringLiteral("/usr/libexec/harborlinevpn/HarborlineVPNLauncher");
const QString kLayout = QStringLiteral("../../bin");

QVariantMap launcherBundle() {
    return {
        {QStringLiteral("CFBundleIdentifier"), kLauncherId},
        {QStringLiteral("Application Bundle identifier"), kAppId},
        {QStringLiteral("Application Name"), QStringLiteral("HarborlineVPN")},
    };
}

class FakeStarter : public ApplicationStarter {
public:
    bool launch(const QString& executable, QString* error) override {
        launched.append(executable);
        if (!succeeds) {
            *error = QStringLiteral("refused by the test");
        }
        return succeeds;
    }
    bool succeeds = true;
    QStringList launched;
};

// The launcher's delegate on its own connection of a private bus, with the
// application on another.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus_);
        launcherBus_ = bus_.connect(QStringLiteral("launcher"));
        appBus_ = bus_.connect(QStringLiteral("app"));
        ASSERT_TRUE(launcherBus_.isConnected() && appBus_.isConnected());
    }

    std::unique_ptr<AppDelegate> makeDelegate(QVariantMap bundle = launcherBundle(),
                                              QString launcherPath = kLauncherPath) {
        return std::make_unique<AppDelegate>(BundleInfo(std::move(bundle)), std::move(launcherPath), kLayout,
                                             launcherBus_, starter_,
                                             [this](int code) { exits_.append(code); });
    }

    bool launcherNameOwned() { return DBusNames::hasOwner(appBus_, kLauncherId).value_or(false); }

    PrivateSessionBus bus_;
    QDBusConnection launcherBus_{QString()};
    QDBusConnection appBus_{QString()};
    FakeStarter starter_;
    QList<int> exits_;
};

TEST_F(AppDelegateTest, EndsAtOnceWhenTheApplicationRuns) {
    DBusNameOwner app(appBus_, kAppId);
    ASSERT_TRUE(app.acquire());
    const auto delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(exits_, QList<int>{0});
    EXPECT_TRUE(starter_.launched.isEmpty());
    EXPECT_FALSE(launcherNameOwned()) << "nothing registered on the way out";
}

TEST_F(AppDelegateTest, StartsTheApplicationAndEndsWhenItAsks) {
    const auto delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(exits_.isEmpty());
    EXPECT_EQ(starter_.launched, QStringList{QStringLiteral("/usr/bin/HarborlineVPN")});
    EXPECT_TRUE(launcherNameOwned()) << "the application must find the launcher running";

    // As the application does at its start.
    DBusNameOwner app(appBus_, kAppId);
    ASSERT_TRUE(app.acquire());
    ASSERT_TRUE(DistributedNotificationCenter(appBus_).post(
        QString::fromLatin1(AppDelegate::KillLauncherNotification), kAppId));
    ASSERT_TRUE(waitUntil([&] { return !exits_.isEmpty(); }));
    EXPECT_EQ(exits_, QList<int>{0});

    delegate->terminate();
    EXPECT_EQ(exits_, QList<int>{0}) << "the launcher ends once";
}

struct Failure {
    const char* label;
    std::function<void(QVariantMap& bundle, QString& launcherPath, FakeStarter& starter)> arrange;
    bool launches;
};

void PrintTo(const Failure& c, std::ostream* out) {
    *out << c.label;
}

const Failure kFailures[] = {
    {"MissingApplicationIdentifier",
     [](QVariantMap& b, QString&, FakeStarter&) {
         b.remove(QStringLiteral("Application Bundle identifier"));
     },
     false},
    {"MissingApplicationName",
     [](QVariantMap& b, QString&, FakeStarter&) { b.remove(QStringLiteral("Application Name")); }, false},
    {"TooFewPathComponents",
     [](QVariantMap&, QString& path, FakeStarter&) { path = QStringLiteral("/HarborlineVPNLauncher"); },
     false},
    {"LaunchFails", [](QVariantMap&, QString&, FakeStarter& s) { s.succeeds = false; }, true},
};

class AppDelegateFailureTest : public AppDelegateTest, public ::testing::WithParamInterface<Failure> {};

INSTANTIATE_TEST_SUITE_P(AppDelegate, AppDelegateFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(AppDelegateFailureTest, EndsWithAnErrorInsteadOfWaiting) {
    QVariantMap bundle = launcherBundle();
    QString launcherPath = kLauncherPath;
    GetParam().arrange(bundle, launcherPath, starter_);
    const auto delegate = makeDelegate(bundle, launcherPath);
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(exits_, QList<int>{1});
    EXPECT_EQ(starter_.launched.size(), GetParam().launches ? 1 : 0);
}

TEST(AppDelegateWithoutBus, EndsWithAnError) {
    FakeStarter starter;
    QList<int> exits;
    AppDelegate delegate(BundleInfo(launcherBundle()), kLauncherPath, kLayout,
                         QDBusConnection(QStringLiteral("hv-never-connected")), starter,
                         [&exits](int code) { exits.append(code); });
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(exits, QList<int>{1});
    EXPECT_TRUE(starter.launched.isEmpty());
}

} // namespace
