#include "AppMainModel.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "Keel.h"
#include "KeelConnectionInfo.h"
#include "MemoryKeychainBackend.h"
#include "PreservedPreferences.h"
#include "RecordingEventTracking.h"
#include "User.h"

#include <gtest/gtest.h>


#include <vector>

namespace {

const QString OpenVpnId = QStringLiteral("com.example.tunnel.openvpn");
const QString WireGuardId = QStringLiteral("com.example.tunnel.wireguard");

BundleInfo bundle() {
    QVariantMap info = BundleInfo::main().values();
    info.insert(QString::fromLatin1(BundleInfo::PacketTunnelIdentifierKey), OpenVpnId);
    info.insert(QString::fromLatin1(BundleInfo::WireguardPacketTunnelIdentifierKey), WireGuardId);
    return BundleInfo(info);
}

class AppMainModelTest : public ::testing::Test {
protected:
    AppMainModelTest() {
        defaults.setString(QString::fromLatin1(User::VpnUsernameKey), QStringLiteral("vpn-user"));
        // Nothing to move to e-mail sign-in unless a case says so.
        defaults.setBoolean(QStringLiteral("UserPreferences.isUserNotMigratedToEmail"), false);
    }

    std::unique_ptr<AppMainModel> make() {
        AppMainEnvironment environment;
        environment.createStatusMenu = [this] { ++menusCreated; };
        environment.dropStatusMenu = [this] { ++menusDropped; };
        environment.activateExtension = [this](const QString& id) { activated.push_back(id); };
        environment.makeAuthentication = [this]() -> std::shared_ptr<UserAuthentication> {
            ++authenticationsMade;
            return nullptr;
        };
        environment.makeTracker = [this] {
            return EventTracker(tracking, AppPreferences(defaults, Keychain("AppPreferences", keychain), center),
                                PreservedPreferences(defaults, User(defaults, Keychain("UserPreferences", keychain), center),
                                                     center));
        };
        return std::make_unique<AppMainModel>(environment, defaults, center, bundle());
    }

    UserDefaults defaults;
    NotificationCenter center;
    std::shared_ptr<MemoryKeychainBackend> keychain = std::make_shared<MemoryKeychainBackend>();
    std::shared_ptr<RecordingEventTracking> tracking = std::make_shared<RecordingEventTracking>();
    int menusCreated = 0;
    int menusDropped = 0;
    int authenticationsMade = 0;
    std::vector<QString> activated;
};

// The tabs a model asked the bar to select, in order.
struct Selections {
    explicit Selections(AppMainModel& model) {
        QObject::connect(&model, &AppMainModel::selectTab, [this](AppMainTab tab) { tabs.push_back(tab); });
    }
    std::vector<AppMainTab> tabs;
};

} // namespace

TEST_F(AppMainModelTest, AFirstSignInOfGroupBShowsTheLocationsOnceAndRecordsTheGroup) {
    defaults.setString(QStringLiteral("vpn-user.userTestGroup"), QStringLiteral("GroupB"));
    auto model = make();
    Selections selected(*model);

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    EXPECT_EQ(selected.tabs, std::vector<AppMainTab>{AppMainTab::Locations});
    EXPECT_EQ(menusCreated, 1);
    ASSERT_EQ(tracking->tracked.size(), 1);
    EXPECT_EQ(tracking->last().event, EventTracker::eventName(AnalyticsEvent::AppTestActivationTime));
    EXPECT_EQ(tracking->last().properties->value(QStringLiteral("user_type")), QStringLiteral("GroupB"));

    // The same user signs in again: the dashboard, nothing recorded, one menu.
    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    EXPECT_EQ(selected.tabs.back(), AppMainTab::Dashboard);
    EXPECT_EQ(tracking->tracked.size(), 1);
    EXPECT_EQ(menusCreated, 1);
}

TEST_F(AppMainModelTest, SigningOutShowsTheDashboardAndDropsTheMenuItemAndSigningInMakesANewOne) {
    auto model = make();
    model->appeared();
    EXPECT_EQ(menusCreated, 1);
    Selections selected(*model);

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), false);
    EXPECT_EQ(selected.tabs, std::vector<AppMainTab>{AppMainTab::Dashboard});
    EXPECT_EQ(menusDropped, 1);
    EXPECT_FALSE(model->hasStatusMenu());

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    EXPECT_EQ(menusCreated, 2);

    // A notification without a Boolean changes nothing.
    center.post(QString::fromLatin1(User::LoggedInChangedNotification), QStringLiteral("yes"));
    EXPECT_EQ(selected.tabs.size(), 2);
}

TEST_F(AppMainModelTest, OnlyAConnectionStartingMovesTheWindowToTheDashboard) {
    auto model = make();
    Selections selected(*model);
    for (KeelConnectionState state : {KeelConnectionState::Disconnected, KeelConnectionState::Connected,
                                      KeelConnectionState::Redialing, KeelConnectionState::Connecting}) {
        KeelConnectionInfo info;
        info.state = state;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), info);
    }
    EXPECT_EQ(selected.tabs, std::vector<AppMainTab>{AppMainTab::Dashboard});
    center.post(QString::fromLatin1(Keel::VPNStateNotification));
    EXPECT_EQ(selected.tabs.size(), 1);
}

TEST_F(AppMainModelTest, EachAppearanceActivatesTheExtensionsThatAreNotReady) {
    struct Case {
        const char* name;
        std::optional<qint64> openVpn;
        std::optional<qint64> wireGuard;
        std::vector<QString> activated;
    };
    const std::vector<Case> cases = {
        {"fresh installation", std::nullopt, std::nullopt, {OpenVpnId, WireGuardId}},
        {"unknown stored status", 1, 7, {WireGuardId}},
        {"awaiting approval", 3, 1, {OpenVpnId}},
        {"both ready", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.remove(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey));
        defaults.remove(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey));
        if (c.openVpn)
            defaults.setInteger(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey), *c.openVpn);
        if (c.wireGuard)
            defaults.setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), *c.wireGuard);
        activated.clear();
        auto model = make();
        model->appeared();
        EXPECT_EQ(activated, c.activated);
    }
}

TEST_F(AppMainModelTest, TheEmailCheckRunsOnlyForAnAccountNotYetMoved) {
    {
        auto model = make();
        model->appeared();
        EXPECT_EQ(authenticationsMade, 0) << "already moved to e-mail sign-in";
    }
    defaults.setBoolean(QStringLiteral("UserPreferences.isUserNotMigratedToEmail"), true);
    defaults.remove(QString::fromLatin1(User::VpnUsernameKey));
    {
        auto model = make();
        model->appeared();
        EXPECT_EQ(authenticationsMade, 0) << "no VPN user name and no stored accounts";
    }
}

// Signing out from the notification centre or a country's cities left those
// screens up for whoever signed in next: a sign-out sends every page back
// to its first screen; a sign-in or a connection only selects a tab.
TEST_F(AppMainModelTest, ASignOutSendsEveryPageBackToItsFirstScreen) {
    auto model = make();
    std::vector<QList<AppMainTab>> sent;
    QObject::connect(model.get(), &AppMainModel::showFirstScreens,
                     [&sent](const QList<AppMainTab>& tabs) { sent.push_back(tabs); });

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    KeelConnectionInfo connecting;
    connecting.state = KeelConnectionState::Connecting;
    model->stateChanged(connecting);
    EXPECT_TRUE(sent.empty());

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), false);
    ASSERT_EQ(sent.size(), 1u);
    for (int raw = 0; raw < AppMainTabCount; ++raw) {
        const AppMainTab tab = AppMainTab(raw);
        if (tab != AppMainTab::Tabs) {
            EXPECT_TRUE(sent.front().contains(tab)) << appMainTabName(tab).toStdString();
        }
    }
}
