#include "SettingsTestSupport.h"
#include "StoredValues.h"

#include <QJsonDocument>

namespace {

using ServerPtr = PreservedPreferences::ServerPtr;
using ServerList = PreservedPreferences::ServerList;

class PreservedPreferencesTest : public SettingsTest {
protected:
    QStringList namesOf(const ServerList& servers) {
        QStringList names;
        for (const ServerPtr& server : servers)
            names.append(server->name);
        return names;
    }
};

TEST_F(PreservedPreferencesTest, KeysFollowTheStoredUserNameOnEveryAccess) {
    PreservedPreferences prefs = preserved();
    prefs.setEnablePing(true);
    EXPECT_TRUE(defaults.boolean(QStringLiteral(".enablePing")));

    signIn(QStringLiteral("vpn_alice"));
    EXPECT_FALSE(prefs.enablePing()) << "alice's settings are her own";
    prefs.setEnablePing(true);
    EXPECT_TRUE(defaults.boolean(QStringLiteral("vpn_alice.enablePing")));

    signIn(QStringLiteral("vpn_bob"));
    EXPECT_FALSE(prefs.enablePing());
    signIn(QStringLiteral("vpn_alice"));
    EXPECT_TRUE(prefs.enablePing()) << "a returning user finds their settings again";
}

TEST_F(PreservedPreferencesTest, VpnAccountsAreKeyedByTheClientId) {
    PreservedPreferences prefs = preserved();
    signIn(QStringLiteral("vpn_alice"));
    const QList<VPNAccount> accounts{
        VPNAccount(QStringLiteral("vpn_alice"), QStringLiteral("active"), QStringLiteral("monthly"),
                   QStringLiteral("card"), QStringLiteral("2030-01-01"), QString()),
    };
    prefs.setVpnAccounts(accounts);
    EXPECT_TRUE(defaults.contains(QStringLiteral("0.vpnAccounts")));

    defaults.setInteger(QStringLiteral("UserPreferences.clientId"), 12);
    EXPECT_TRUE(prefs.vpnAccounts().isEmpty());
    prefs.setVpnAccounts(accounts);
    EXPECT_TRUE(defaults.contains(QStringLiteral("12.vpnAccounts")));
    EXPECT_EQ(prefs.vpnAccounts(), accounts);
}

TEST_F(PreservedPreferencesTest, TrueByDefaultFlagsStoreTrueOnTheirFirstRead) {
    const struct {
        const char* name;
        std::function<bool(PreservedPreferences&)> get;
        std::function<void(PreservedPreferences&, bool)> set;
    } cases[] = {
        {"allowVPNNotifications", &PreservedPreferences::allowVPNNotifications,
         &PreservedPreferences::setAllowVPNNotifications},
        {"launchOnStartUp", &PreservedPreferences::launchOnStartUp,
         &PreservedPreferences::setLaunchOnStartUp},
        {"automaticallyCheckForUpdate", &PreservedPreferences::automaticallyCheckForUpdate,
         &PreservedPreferences::setAutomaticallyCheckForUpdate},
        {"connectToFallback", &PreservedPreferences::connectToFallback,
         &PreservedPreferences::setConnectToFallback},
        {"automaticProtocol", &PreservedPreferences::automaticProtocol,
         &PreservedPreferences::setAutomaticProtocol},
        {"isB2C", &PreservedPreferences::isB2C, nullptr},
    };
    signIn(QStringLiteral("vpn_alice"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreservedPreferences prefs = preserved();
        const QString key = QStringLiteral("vpn_alice.") + QLatin1String(c.name);
        EXPECT_FALSE(defaults.contains(key));
        EXPECT_TRUE(c.get(prefs));
        EXPECT_EQ(defaults.object(key), QVariant(true));
        if (!c.set)
            continue;
        c.set(prefs, false);
        EXPECT_FALSE(c.get(prefs));
        EXPECT_FALSE(c.get(prefs));
    }
}

// autoReconnectOnConnectionDrop is the user's choice: a stored false must
// survive reads (the engine re-dials only when it reads true), and reading
// an absent key gives false without writing anything.
TEST_F(PreservedPreferencesTest, FalseByDefaultFlagsNeverWriteOnRead) {
    const struct {
        const char* name;
        std::function<bool(PreservedPreferences&)> get;
        std::function<void(PreservedPreferences&, bool)> set;
    } cases[] = {
        {"autoReconnectOnConnectionDrop", &PreservedPreferences::autoReconnectOnConnectionDrop,
         &PreservedPreferences::setAutoReconnectOnConnectionDrop},
        {"enableIKS", &PreservedPreferences::enableIKS, &PreservedPreferences::setEnableIKS},
        {"reconnectOnLaunch", &PreservedPreferences::reconnectOnLaunch,
         &PreservedPreferences::setReconnectOnLaunch},
        {"autoConnectFromSleep", &PreservedPreferences::autoConnectFromSleep,
         &PreservedPreferences::setAutoConnectFromSleep},
        {"ratedOnStore", &PreservedPreferences::ratedOnStore, &PreservedPreferences::setRatedOnStore},
        {"onDemandRulesEnabled", &PreservedPreferences::onDemandRulesEnabled, nullptr},
    };
    signIn(QStringLiteral("vpn_alice"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreservedPreferences prefs = preserved();
        const QString key = QStringLiteral("vpn_alice.") + QLatin1String(c.name);
        EXPECT_FALSE(c.get(prefs));
        EXPECT_FALSE(defaults.contains(key));
        if (!c.set)
            continue;
        c.set(prefs, true);
        EXPECT_TRUE(c.get(prefs));
        c.set(prefs, false);
        EXPECT_FALSE(c.get(prefs));
        EXPECT_FALSE(c.get(prefs));
        EXPECT_EQ(defaults.object(key), QVariant(false));
    }
}

TEST_F(PreservedPreferencesTest, ProtocolReadsOnlyStoredIntegersInRange) {
    const struct {
        const char* what;
        QVariant stored;
        VPNProtocol expected;
    } cases[] = {
        {"absent", QVariant(), VPNProtocol::IPSec},
        {"4", 4, VPNProtocol::WireGuard},
        {"1", 1, VPNProtocol::IKEv2},
        {"7", 7, VPNProtocol::IPSec},
        {"-1", -1, VPNProtocol::IPSec},
        {"text", QStringLiteral("3"), VPNProtocol::IPSec},
        {"double", 3.0, VPNProtocol::IPSec},
        {"Boolean", true, VPNProtocol::IPSec},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults.set(QStringLiteral(".selectedProtocol"), c.stored);
        defaults.set(QStringLiteral(".dialedProtocol"), c.stored);
        EXPECT_EQ(preserved().selectedProtocol(), c.expected);
        EXPECT_EQ(preserved().dialedProtocol(), c.expected);
    }
    PreservedPreferences prefs = preserved();
    prefs.setSelectedProtocol(VPNProtocol::UDP);
    EXPECT_EQ(defaults.object(QStringLiteral(".selectedProtocol")), QVariant(qint64(3)));
}

TEST_F(PreservedPreferencesTest, AutomaticProtocolSelectsIPSecBeforeItsNotification) {
    signIn(QStringLiteral("vpn_alice"));
    PreservedPreferences prefs = preserved();
    NotificationLog log(
        center, {QString::fromLatin1(PreservedPreferences::AutomaticProtocolChangedNotification)}, [&] {
            PreservedPreferences reader = preserved();
            return QVariant(QVariantList{reader.selectedProtocol().rawValue(), reader.automaticProtocol()});
        });

    prefs.setSelectedProtocol(VPNProtocol::UDP);
    prefs.setAutomaticProtocol(false);
    prefs.setAutomaticProtocol(true);

    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(*log.entries[0].notification.objectAs<bool>(), false);
    EXPECT_EQ(log.entries[0].seen, QVariant(QVariantList{3, false}));
    EXPECT_EQ(*log.entries[1].notification.objectAs<bool>(), true);
    EXPECT_EQ(log.entries[1].seen, QVariant(QVariantList{0, true}));
}

TEST_F(PreservedPreferencesTest, SettersPostAfterStoring) {
    signIn(QStringLiteral("vpn_alice"));
    PreservedPreferences prefs = preserved();
    NotificationLog log(center,
                        {QStringLiteral("RecentsUpdated"), QStringLiteral("PasswordChanged"),
                         QStringLiteral("DedicatedIpUpdated")},
                        [&] {
                            PreservedPreferences reader = preserved();
                            return QVariant(QVariantList{reader.recents().size(), reader.passwordChanged(),
                                                         reader.dedicatedServer() != nullptr});
                        });

    const ServerList recents{makeServer(QStringLiteral("FR"), QStringLiteral("France"))};
    prefs.setRecents(recents);
    prefs.setRecents({});
    prefs.setPasswordChanged(true);
    prefs.setDedicatedServer(makeServer(QStringLiteral("203.0.113.7"), QStringLiteral("Dedicated")));
    prefs.setDedicatedServer(nullptr);

    ASSERT_EQ(log.names(), (QStringList{"RecentsUpdated", "RecentsUpdated", "PasswordChanged",
                                        "DedicatedIpUpdated", "DedicatedIpUpdated"}));
    EXPECT_EQ(log.entries[0].seen, QVariant(QVariantList{1, false, false}));
    ASSERT_TRUE(log.entries[0].notification.objectAs<ServerList>());
    EXPECT_EQ(log.entries[0].notification.objectAs<ServerList>()->first()->name, QStringLiteral("France"));
    EXPECT_TRUE(log.entries[1].notification.objectAs<ServerList>()->isEmpty())
        << "an empty list is posted too";
    EXPECT_EQ(log.entries[2].seen, QVariant(QVariantList{0, true, false}));
    EXPECT_EQ(log.entries[3].seen, QVariant(QVariantList{0, true, true}));
    ASSERT_TRUE(log.entries[3].notification.objectAs<ServerPtr>());
    EXPECT_FALSE(log.entries[4].notification.object.has_value()) << "none is posted without an object";
    EXPECT_EQ(defaults.data(QStringLiteral("vpn_alice.dedicatedServer")), std::optional<QByteArray>("null"));
}

TEST_F(PreservedPreferencesTest, ServerSettingsRoundTripAndSkipUnreadableEntries) {
    signIn(QStringLiteral("vpn_alice"));
    PreservedPreferences prefs = preserved();
    prefs.setFavorites({makeServer(QStringLiteral("JP"), QStringLiteral("Japan"), true),
                        makeServer(QStringLiteral("KR"), QStringLiteral("Korea"), true)});
    EXPECT_EQ(namesOf(prefs.favorites()), (QStringList{"Japan", "Korea"}));

    QVariantList items = *defaults.array(QStringLiteral("vpn_alice.favorites"));
    items.insert(1, QByteArray(R"({"name":"no id"})"));
    defaults.set(QStringLiteral("vpn_alice.favorites"), items);
    EXPECT_EQ(namesOf(prefs.favorites()), (QStringList{"Japan", "Korea"}));

    prefs.setAutoConnectServer(makeServer(QStringLiteral("CH"), QStringLiteral("Switzerland")));
    ASSERT_TRUE(prefs.autoConnectServer());
    EXPECT_EQ(prefs.autoConnectServer()->id, QStringLiteral("CH"));
    prefs.setAutoConnectServer(nullptr);
    EXPECT_FALSE(prefs.autoConnectServer());

    prefs.setCountries({makeServer(QStringLiteral("IT"), QStringLiteral("Italy"))});
    EXPECT_EQ(defaults.array(QStringLiteral("vpn_alice.countries"))->size(), 1);
}

TEST_F(PreservedPreferencesTest, FirstLoginIsTrueOncePerUser) {
    signIn(QStringLiteral("vpn_alice"));
    EXPECT_TRUE(preserved().isFirstLogin());
    EXPECT_EQ(defaults.string(QStringLiteral("vpn_alice.firstLogin")), std::optional<QString>("FALSE"));
    EXPECT_FALSE(preserved().isFirstLogin());
    preserved().resetAll();
    EXPECT_FALSE(preserved().isFirstLogin());

    signIn(QStringLiteral("vpn_bob"));
    defaults.setInteger(QStringLiteral("vpn_bob.firstLogin"), 0);
    EXPECT_FALSE(preserved().isFirstLogin()) << "a stored number counts as text";
}

TEST_F(PreservedPreferencesTest, TestGroupIsKeptOrDrawnAfresh) {
    defaults.setString(QStringLiteral(".userTestGroup"), QStringLiteral("GroupB"));
    EXPECT_EQ(preserved().userTestGroup(), TestGroup::GroupB);

    for (const char* stored : {"groupa", "GroupC", ""}) {
        SCOPED_TRACE(stored);
        defaults.setString(QStringLiteral(".userTestGroup"), QString::fromLatin1(stored));
        const TestGroup drawn = preserved().userTestGroup();
        EXPECT_EQ(defaults.string(QStringLiteral(".userTestGroup")), std::optional<QString>(rawValue(drawn)));
        EXPECT_EQ(preserved().userTestGroup(), drawn) << "the draw is kept";
    }

    const struct {
        int draw;
        TestGroup group;
    } draws[] = {
        {0, TestGroup::GroupA}, {49, TestGroup::GroupA}, {50, TestGroup::GroupB}, {100, TestGroup::GroupB}};
    for (const auto& d : draws) {
        EXPECT_EQ(testGroupForDraw(d.draw), d.group) << d.draw;
    }
}

TEST_F(PreservedPreferencesTest, AutoConnectViaFallsBackToAutoSelect) {
    const struct {
        QVariant stored;
        AutoConnectOption expected;
    } cases[] = {
        {QVariant(), AutoConnectOption::AutoSelect},
        {QStringLiteral("Location"), AutoConnectOption::Location},
        {QStringLiteral("LastConnected"), AutoConnectOption::LastConnected},
        {QStringLiteral("location"), AutoConnectOption::AutoSelect},
        {QStringLiteral("Nowhere"), AutoConnectOption::AutoSelect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        defaults.set(QStringLiteral(".autoConnectVia"), c.stored);
        EXPECT_EQ(preserved().autoConnectVia(), c.expected);
    }
    PreservedPreferences prefs = preserved();
    prefs.setAutoConnectVia(AutoConnectOption::Recommended);
    EXPECT_EQ(defaults.string(QStringLiteral(".autoConnectVia")), std::optional<QString>("Recommended"));
}

TEST_F(PreservedPreferencesTest, PersonalisedServersAreTypedJson) {
    PreservedPreferences prefs = preserved();
    prefs.setPersonalizeServer(std::nullopt);
    ASSERT_TRUE(prefs.personalizeServer());
    EXPECT_TRUE(prefs.personalizeServer()->isEmpty());
    EXPECT_FALSE(prefs.likedServers(QStringLiteral("DE")));

    prefs.setPersonalizeServer(PreservedPreferences::PersonalizeServers{
        {QStringLiteral("DE"),
         {{QStringLiteral("de-fra-1"), true},
          {QStringLiteral("de-ber-2"), false},
          {QStringLiteral("de-mun-3"), true}}},
        {QStringLiteral("NL"), {{QStringLiteral("nl-ams-1"), true}}},
    });
    const struct {
        std::optional<QString> location;
        std::optional<QString> liked;
        std::optional<QString> disliked;
    } cases[] = {
        {QStringLiteral("DE"), QStringLiteral("de-fra-1,de-mun-3"), QStringLiteral("de-ber-2")},
        {QStringLiteral("NL"), QStringLiteral("nl-ams-1"), QStringLiteral("")},
        {QStringLiteral("FR"), std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(prefs.likedServers(c.location), c.liked);
        EXPECT_EQ(prefs.dislikedServers(c.location), c.disliked);
    }

    for (const QVariant& other : {QVariant(QByteArray("bplist00\x01")), QVariant(QByteArray(R"({"DE":{}})")),
                                  QVariant(QByteArray(R"({"DE":[{"identifier":1,"liked":true}]})")),
                                  QVariant(QStringLiteral("{}")), QVariant(QByteArray("[]"))}) {
        SCOPED_TRACE(other.toString().toStdString());
        defaults.set(QStringLiteral(".personalizeServer"), other);
        EXPECT_FALSE(prefs.personalizeServer());
        EXPECT_FALSE(prefs.dislikedServers(QStringLiteral("DE")));
    }
}

TEST_F(PreservedPreferencesTest, DedicatedIpApiErrorIsTypedJson) {
    PreservedPreferences prefs = preserved();
    RequestError error;
    error.domain = QStringLiteral("HarborlineVPNError");
    error.code = 1212;
    error.localizedDescription = QStringLiteral("Hosts not Found");
    prefs.setDedicatedIpApiError(error);
    EXPECT_EQ(prefs.dedicatedIpApiError(), std::optional<RequestError>(error));

    for (const QVariant& other : {QVariant(QByteArray("bplist00")), QVariant(QByteArray(R"({"domain":"x"})")),
                                  QVariant(QStringLiteral("x"))}) {
        defaults.set(QStringLiteral(".dedicatedIpApiError"), other);
        EXPECT_FALSE(prefs.dedicatedIpApiError());
    }
    prefs.setDedicatedIpApiError(std::nullopt);
    EXPECT_FALSE(defaults.contains(QStringLiteral(".dedicatedIpApiError")));
}

TEST_F(PreservedPreferencesTest, SmallerSettings) {
    PreservedPreferences prefs = preserved();
    const QDateTime pinged = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    prefs.setPingedAt(pinged);
    EXPECT_EQ(prefs.pingedAt(), std::optional<QDateTime>(pinged));
    prefs.setPingedAt(std::nullopt);
    EXPECT_FALSE(defaults.contains(QStringLiteral(".pingedAt")));
    defaults.setString(QStringLiteral(".pingedAt"), QStringLiteral("today"));
    EXPECT_FALSE(prefs.pingedAt());

    defaults.set(QStringLiteral(".connectOnDemandMatchDomains"), QVariantList{"a.example", "b.example"});
    EXPECT_EQ(prefs.connectOnDemandMatchDomains(), std::optional<QStringList>({"a.example", "b.example"}));
    defaults.set(QStringLiteral(".connectOnDemandMatchDomains"), QVariantList{"a.example", 5});
    EXPECT_FALSE(prefs.connectOnDemandMatchDomains());

    prefs.setReferralLink(QStringLiteral("https://example.org/r/1"));
    EXPECT_EQ(defaults.string(QStringLiteral(".referralLink")),
              std::optional<QString>("https://example.org/r/1"));
}

TEST_F(PreservedPreferencesTest, SystemExtensionIsRequiredUntilItsOwnExtensionIsActivated) {
    const QString openVPN = QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey);
    const QString wg = QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey);
    const struct {
        VPNProtocol protocol;
        QVariant openVPNStatus;
        QVariant wgStatus;
        bool required;
    } cases[] = {
        {VPNProtocol::IPSec, QVariant(), QVariant(), false},
        {VPNProtocol::IKEv2, 4, 4, false},
        {VPNProtocol::TCP, QVariant(), 1, true},
        {VPNProtocol::TCP, 1, QVariant(), false},
        {VPNProtocol::UDP, 2, 1, true},
        {VPNProtocol::UDP, 9, 1, true},
        {VPNProtocol::WireGuard, 1, QVariant(), true},
        {VPNProtocol::WireGuard, QVariant(), 1, false},
        {VPNProtocol::WireGuard, QVariant(), 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protocol.name().toStdString());
        defaults.clear();
        defaults.set(openVPN, c.openVPNStatus);
        defaults.set(wg, c.wgStatus);
        PreservedPreferences prefs = preserved();
        prefs.setSelectedProtocol(c.protocol);
        EXPECT_EQ(prefs.isSystemExtensionRequired(), c.required);
    }
}

TEST_F(PreservedPreferencesTest, ResetAllDoesNothingWithoutAUserName) {
    PreservedPreferences prefs = preserved();
    prefs.setEnablePing(true);
    NotificationLog log(
        center, {QStringLiteral("KeelRecommendedServerUpdated"), QStringLiteral("PreferencesRefreshed")});
    const QStringList before = defaults.keys();

    prefs.resetAll();

    EXPECT_EQ(defaults.keys(), before);
    EXPECT_TRUE(defaults.boolean(QStringLiteral(".enablePing")));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PreservedPreferencesTest, ResetAllClearsTheUsersSettingsAndKeepsTheRest) {
    signIn(QStringLiteral("vpn_alice"));
    PreservedPreferences prefs = preserved();
    const QStringList cleared{
        "recents",
        "favorites",
        "allowVPNNotifications",
        "connectedServer",
        "launchOnStartUp",
        "reconnectOnLaunch",
        "autoReconnectOnConnectionDrop",
        "onDemandRulesEnabled",
        "connectOnDemandMatchDomains",
        "preventSleep",
        "autoConnectFromSleep",
        "automaticallyCheckForUpdate",
        "enablePing",
        "autoConnectServer",
        "autoConnectVia",
        "automaticProtocol",
        "enablePersonaliseServer",
        "personalizeServer",
        "enableIKS",
        "connectToFallback",
        "selectedProtocol",
    };
    const QStringList kept{
        "isFromDetail",        "isInstallNow",    "pingedAt",        "isAlreadyShownDetailScreen",
        "dialedProtocol",      "firstLogin",      "userTestGroup",   "desiredOutcomeAchieved",
        "ratedOnStore",        "referredAFriend", "passwordChanged", "dedicatedServer",
        "dedicatedIpApiError", "isB2C",           "referralLink",    "countries"};
    for (const QString& name : cleared + kept)
        defaults.setBoolean(QStringLiteral("vpn_alice.") + name, true);
    defaults.setBoolean(QStringLiteral("vpn_bob.enablePing"), true);
    prefs.setVpnAccounts({VPNAccount()});

    NotificationLog log(
        center, {QStringLiteral("KeelRecommendedServerUpdated"), QStringLiteral("PreferencesRefreshed")},
        [&] { return QVariant(defaults.contains(QStringLiteral("vpn_alice.enablePing"))); });
    prefs.resetAll();

    for (const QString& name : cleared) {
        EXPECT_FALSE(defaults.contains("vpn_alice." + name)) << name.toStdString();
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(defaults.contains("vpn_alice." + name)) << name.toStdString();
    }
    EXPECT_TRUE(defaults.contains(QStringLiteral("vpn_bob.enablePing")));
    EXPECT_EQ(prefs.vpnAccounts().size(), 1) << "the account list is not a preference";
    EXPECT_TRUE(prefs.connectToFallback()) << "cleared settings read their defaults again";

    EXPECT_EQ(log.names(), (QStringList{"KeelRecommendedServerUpdated", "PreferencesRefreshed"}));
    EXPECT_EQ(log.entries[0].seen, QVariant(false));
    EXPECT_FALSE(log.entries[0].notification.object.has_value());
    EXPECT_FALSE(log.entries[1].notification.object.has_value());
    EXPECT_TRUE(log.entries[1].notification.userInfo.isEmpty());
    EXPECT_EQ(defaults.data(QString::fromLatin1(AppPreferences::RecommendedServerKey)),
              std::optional<QByteArray>("null"));
}

TEST_F(PreservedPreferencesTest, ResetAllClearsTheRecommendedServersFavouriteMark) {
    signIn(QStringLiteral("vpn_alice"));
    const QString key = QString::fromLatin1(AppPreferences::RecommendedServerKey);
    StoredValues(defaults).setCodable<ServerPtr>(
        makeServer(QStringLiteral("SE"), QStringLiteral("Sweden"), true), key);
    NotificationLog log(center, {QStringLiteral("KeelRecommendedServerUpdated")},
                        [&] { return QVariant(StoredValues(defaults).codable<ServerPtr>(key)->favorite); });

    preserved().resetAll();

    const ServerPtr stored = StoredValues(defaults).codable<ServerPtr>(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Sweden"));
    EXPECT_FALSE(stored->favorite);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].seen, QVariant(false));
    ASSERT_TRUE(log.entries[0].notification.objectAs<ServerPtr>());
    EXPECT_FALSE((*log.entries[0].notification.objectAs<ServerPtr>())->favorite);
}

} // namespace
