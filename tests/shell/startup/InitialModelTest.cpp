// The start-up model over the simulated SDK, the fake back end and a manual
// clock: auto-connect on launch, the tunnel left over from before, updates,
// the dedicated IP of a new account and the data-store version.
#include "ShellFixture.h"

#include <BackendReply.h>
#include <DemoAccounts.h>
#include <HarborlineVPNService.h>
#include <StoredValues.h>
#include <UserAuthentication.h>

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Status = InitialModelStatus;
using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

namespace {

void storeOffer(ShellFixture& f, const QString& available, const QString& forcedTill) {
    StoredValues(*f.defaults)
        .setCodable<UpdateAvailable>(UpdateAvailable{available, forcedTill, QStringLiteral("https://notes.test")},
                                     QStringLiteral("AppPreference.updateAvailable"));
}

InitialModelEnvironment withoutVersionCheck(ShellFixture& f) {
    InitialModelEnvironment environment = f.modelEnvironment();
    environment.checkVersion = [] {};
    return environment;
}

} // namespace

class InitialModelTest : public ShellFixture {};

TEST_F(InitialModelTest, AutoConnectsOnLaunchThreeSecondsAfterTheSdkIsReady) {
    struct Case {
        const char* name;
        std::function<void(ShellFixture&)> arrange;
        // Empty: nothing is dialled; "recommended": the stored recommended location.
        QString dialled;
    };
    const Case cases[] = {
        {"AutoSelect", [](ShellFixture&) {}, "recommended"},
        {"Recommended",
         [](ShellFixture& f) { f.preservedPreferences().setAutoConnectVia(AutoConnectOption::Recommended); },
         "recommended"},
        {"LastConnected",
         [](ShellFixture& f) {
             f.preservedPreferences().setAutoConnectVia(AutoConnectOption::LastConnected);
             f.preservedPreferences().setRecents({countryRow("DE", "Germany"), countryRow("FR", "France")});
         },
         "Germany"},
        {"LastConnected without recents",
         [](ShellFixture& f) { f.preservedPreferences().setAutoConnectVia(AutoConnectOption::LastConnected); },
         ""},
        {"Location",
         [](ShellFixture& f) {
             f.preservedPreferences().setAutoConnectVia(AutoConnectOption::Location);
             f.preservedPreferences().setAutoConnectServer(countryRow("FR", "France"));
         },
         "France"},
        {"Location without a location",
         [](ShellFixture& f) { f.preservedPreferences().setAutoConnectVia(AutoConnectOption::Location); }, ""},
        {"not asked for",
         [](ShellFixture& f) {
             f.preservedPreferences().setReconnectOnLaunch(false);
             f.preservedPreferences().setRecents({countryRow("DE", "Germany")});
         },
         ""},
        {"a forced update is pending",
         [](ShellFixture& f) { storeOffer(f, "3.5.0", RunningVersion); }, ""},
        {"an optional update is pending",
         [](ShellFixture& f) { storeOffer(f, "3.5.0", "3.3.0"); }, "recommended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        f.signIn();
        f.preservedPreferences().setReconnectOnLaunch(true);
        c.arrange(f);
        const auto model = f.makeModel(withoutVersionCheck(f));
        f.setUpKeel(); // the SDK reports itself ready
        f.advance(2999ms);
        EXPECT_TRUE(f.dialled().isEmpty()) << "nothing before 3.0 s";
        f.advance(1ms);
        if (c.dialled.isEmpty()) {
            EXPECT_TRUE(f.dialled().isEmpty());
            continue;
        }
        QString expected = c.dialled;
        if (expected == QLatin1String("recommended")) {
            const ServerPtr recommended = StoredValues(*f.defaults).codable<ServerPtr>(
                QString::fromLatin1(AppPreferences::RecommendedServerKey));
            ASSERT_TRUE(recommended) << "the launch asked the SDK for the recommended location";
            expected = recommended->name;
        }
        EXPECT_EQ(f.dialled(), QStringList{expected});
        for (int i = 0; i < 6 && f.sdk->getCurrentVPNStatus() != 3; ++i)
            f.advance(500ms);
        EXPECT_EQ(f.sdk->getCurrentVPNStatus(), 3) << "the dial went through";
        EXPECT_TRUE(f.presenter->shown.empty());
    }
}

TEST_F(InitialModelTest, ATunnelLeftFromBeforeIsTakenDownAndNothingConnectsOverIt) {
    setUpKeel();
    preservedPreferences().setEnableIKS(true);
    preservedPreferences().setReconnectOnLaunch(true);
    connectTunnel(countryRow("DE", "Germany"));
    advance(2s); // the kill switch goes on for the tunnel
    tokens->lastVPNStateConnected = true;
    helper->requests.clear();

    const auto model = makeModel(withoutVersionCheck(*this));
    // The SDK of this launch finds the tunnel of the last one up.
    center.post(QString::fromLatin1(Keel::SDKInitializedNotification));
    EXPECT_FALSE(tokens->lastVPNStateConnected);
    EXPECT_TRUE(helper->requests.empty()) << "nothing is released while the tunnel is up";
    // The dashboard hears the old tunnel's Connected state on its way down.
    tokens->lastVPNStateConnected = true;

    advance(1s);
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 1) << "disconnected";
    EXPECT_FALSE(helper->requests.empty()) << "the kill switch is released once the tunnel is down";
    advance(5s);
    EXPECT_FALSE(tokens->lastVPNStateConnected) << "a returning network would dial it again";
    EXPECT_EQ(dialled(), QStringList{QStringLiteral("Germany")}) << "only the dial of before";
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 1);
}

TEST_F(InitialModelTest, UpdateRepliesBecomeStatuses) {
    struct Case {
        const char* name;
        QJsonObject reply;
        bool connected;
        std::vector<Status> expected;
    };
    const QString notes = QStringLiteral("https://notes.test");
    // Against the running version, every newer version is forced.
    const QJsonObject newer{{"device", "mac"}, {"version", "3.5.0"}, {"release_note_url", notes}};
    const QJsonObject same{{"device", "mac"}, {"version", RunningVersion}, {"release_note_url", notes}};
    const Case cases[] = {
        {"newer", newer, false, {Status::forceUpdateAvailable("3.5.0", notes)}},
        {"newer while connected, silent", newer, true, {}},
        {"the same version, silent", same, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        if (c.connected) {
            f.setUpKeel();
            f.connectTunnel(countryRow("DE", "Germany"));
        }
        f.backend->replyWith(QStringLiteral("/app/latest/version/mac"), BackendReply::wrapped(c.reply));
        int replies = 0;
        const auto observation = f.center.addObserver(QStringLiteral("VersionCheckApiResponded"),
                                                      [&replies](const Notification&) { ++replies; });
        RecordingDelegate delegate;
        const auto model = f.makeModel();
        model->setDelegate(&delegate);
        ASSERT_TRUE(waitFor([&replies] { return replies == 1; }));
        EXPECT_EQ(delegate.statuses, c.expected);
    }
}

// The answer to a check the user asked for says so, so that the routing
// screen shows it whatever the automatic checks are set to.
TEST_F(InitialModelTest, AnAskedForCheckIsAnsweredAsAskedFor) {
    struct Case {
        const char* name;
        const char* version;
        bool connected;
        Status expected;
    };
    const QString notes = QStringLiteral("https://notes.test");
    const Case cases[] = {
        {"newer", "3.5.0", false, Status::forceUpdateAvailable("3.5.0", notes, true)},
        {"newer while connected", "3.5.0", true, Status::of(Status::Case::ForceUpdateAvailableAndConnected)},
        {"the same version", RunningVersion, false, Status::of(Status::Case::AppUptoDate)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        if (c.connected) {
            f.setUpKeel();
            f.connectTunnel(countryRow("DE", "Germany"));
        }
        RecordingDelegate delegate;
        const auto model = f.makeModel(withoutVersionCheck(f));
        model->setDelegate(&delegate);
        HarborlineVPNService::VersionCheckResponse response;
        response.silent = false;
        response.version = CheckUpdateVersionModel{QStringLiteral("mac"), QString::fromLatin1(c.version), notes};
        f.center.post(QStringLiteral("VersionCheckApiResponded"), response);
        EXPECT_EQ(delegate.statuses, std::vector<Status>{c.expected});
    }
}

TEST_F(InitialModelTest, SignInChangesAndTheLandingFlag) {
    RecordingDelegate delegate;
    const auto model = makeModel(withoutVersionCheck(*this));
    model->setDelegate(&delegate);
    user().setLoggedIn(true);
    user().setLoggedIn(false);
    EXPECT_EQ(delegate.statuses,
              (std::vector<Status>{Status::of(Status::Case::LoggedIn), Status::of(Status::Case::LoggedOut)}));

    EXPECT_FALSE(model->showDashboard());
    center.post(QStringLiteral("ShowDashboard"), true);
    EXPECT_TRUE(model->showDashboard());
    center.post(QStringLiteral("ShowDashboard"), QStringLiteral("not a Boolean"));
    EXPECT_TRUE(model->showDashboard()) << "other objects are ignored";
}

TEST_F(InitialModelTest, VpnStatesReportTheStoredOffer) {
    struct Case {
        const char* name;
        QString forcedTill; // the offer is 3.5.0 for running 3.4.0
        KeelConnectionState state;
        bool manual;
        std::optional<Status::Case> expected;
    };
    const Case cases[] = {
        {"connected, forced", RunningVersion, KeelConnectionState::Connected, false, Status::Case::LoggedIn},
        {"connected, optional", "3.0", KeelConnectionState::Connected, false, std::nullopt},
        {"failed, optional", "3.0", KeelConnectionState::UnableToConnect, false, Status::Case::UpdateAvailable},
        {"failed, forced", RunningVersion, KeelConnectionState::UnableToConnect, false,
         Status::Case::ForceUpdateAvailable},
        {"disconnected by the user, forced", RunningVersion, KeelConnectionState::Disconnected, true,
         Status::Case::ForceUpdateAvailable},
        {"dropped, forced", RunningVersion, KeelConnectionState::Disconnected, false, std::nullopt},
        {"connecting, forced", RunningVersion, KeelConnectionState::Connecting, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        storeOffer(f, "3.5.0", c.forcedTill);
        RecordingDelegate delegate;
        const auto model = f.makeModel(withoutVersionCheck(f));
        model->setDelegate(&delegate);
        KeelConnectionInfo info;
        info.state = c.state;
        info.manualDisconnection = c.manual;
        f.center.post(QString::fromLatin1(Keel::VPNStateNotification), info);
        f.center.post(QString::fromLatin1(Keel::VPNStateNotification), QStringLiteral("not an info"));
        if (!c.expected) {
            EXPECT_TRUE(delegate.statuses.empty());
            continue;
        }
        ASSERT_EQ(delegate.statuses.size(), 1u);
        EXPECT_EQ(delegate.statuses.front().kind, *c.expected);
        if (*c.expected != Status::Case::LoggedIn) {
            EXPECT_EQ(delegate.statuses.front().version, QStringLiteral("3.5.0"));
        }
    }
}

TEST_F(InitialModelTest, TheDedicatedIpOfANewAccountIsNamedByItsOwnCountry) {
    struct Case {
        const char* name;
        QList<KeelCountry> cached;
        QString name_;
    };
    const Case cases[] = {
        {"from the cached list", {KeelCountry{"DE", "Germany", {}, {}, {}, {}}, KeelCountry{"us", "USA", {}, {}, {}, {}}},
         "USA"},
        {"missing from a non-empty cache", {KeelCountry{"DE", "Germany", {}, {}, {}, {}}}, "United States"},
        {"without a cache", {}, "United States"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        f.signInDemo();
        if (!c.cached.isEmpty())
            f.appPreferences().setCountries(c.cached);
        f.preservedPreferences().setDedicatedIpApiError(RequestError{"HarborlineVPNError", 500, "stale", nullptr});
        const auto model = f.makeModel(withoutVersionCheck(f));
        int updates = 0;
        const auto observation = f.center.addObserver(QStringLiteral("DedicatedIpUpdated"),
                                                      [&updates](const Notification&) { ++updates; });
        f.center.post(QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification));
        ASSERT_TRUE(waitFor([&updates] { return updates == 1; }));
        const ServerPtr server = f.preservedPreferences().dedicatedServer();
        ASSERT_TRUE(server);
        EXPECT_EQ(server->name, c.name_);
        EXPECT_EQ(server->type, KeelDataFetcher::ServerType::DedicatedIp);
        EXPECT_EQ(server->ip, QString::fromLatin1(DemoAccounts::DedicatedIp));
        EXPECT_EQ(server->id, QStringLiteral("US"));
        EXPECT_FALSE(f.preservedPreferences().dedicatedIpApiError()) << "the stale error is cleared";
        const auto request = f.backend->requestsTo(QStringLiteral("/HarborlineVPN/user/dedicatedipdetail/v3"));
        ASSERT_EQ(request.size(), 1);
    }
}

TEST_F(InitialModelTest, AFailedDedicatedIpRequestIsKept) {
    signInDemo();
    backend->failWithCode(QStringLiteral("/HarborlineVPN/user/dedicatedipdetail/v3"), 404, "none");
    const auto model = makeModel(withoutVersionCheck(*this));
    center.post(QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification));
    ASSERT_TRUE(waitFor([this] { return preservedPreferences().dedicatedIpApiError().has_value(); }));
    EXPECT_EQ(preservedPreferences().dedicatedIpApiError()->code, 404);
    EXPECT_FALSE(preservedPreferences().dedicatedServer());
}

TEST_F(InitialModelTest, ANewDataStoreVersionIsStoredOnlyOnceTheUserIsSignedOut) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<int> answer; // the sign-out question's answer
        bool signedOut;
    };
    const Case cases[] = {
        {"disconnected: no question", false, std::nullopt, true},
        {"connected, the user declines", true, AlertDescription::SecondButton, false},
        {"connected, the user signs out", true, AlertDescription::FirstButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld f;
        f.signInDemo();
        f.setUpKeel();
        f.signInDemo(); // setUpKeel stores its own test account
        if (c.connected)
            f.connectTunnel(countryRow("DE", "Germany"));
        f.defaults->setInteger(QStringLiteral("AppPreference.dataStoreVersion"), 1);
        const auto model = f.makeModel(withoutVersionCheck(f));
        int told = 0;
        EXPECT_TRUE(model->checkDataStoreVersion([&told] { ++told; }));
        if (c.answer) {
            ASSERT_EQ(f.presenter->shown.size(), 1u);
            f.presenter->shown.back().respond(*c.answer);
        }
        for (int i = 0; i < 4; ++i)
            f.advance(1s);
        EXPECT_EQ(f.user().loggedIn(), !c.signedOut);
        EXPECT_EQ(f.defaults->integer(QStringLiteral("AppPreference.dataStoreVersion")),
                  c.signedOut ? DataStoreVersion : 1);
        EXPECT_EQ(f.sdk->getCurrentVPNStatus(), c.connected && !c.signedOut ? 3 : 1);
        EXPECT_EQ(told, c.signedOut ? 1 : 0);
    }
    ShellWorld same;
    same.defaults->setInteger(QStringLiteral("AppPreference.dataStoreVersion"), DataStoreVersion);
    EXPECT_FALSE(same.makeModel(withoutVersionCheck(same))->checkDataStoreVersion());
    ShellWorld first;
    EXPECT_FALSE(first.makeModel(withoutVersionCheck(first))->checkDataStoreVersion()) << "a first launch";
}
