// What the engine dials, what it writes down before the SDK answers, and
// what it takes back when the SDK turns the dial away.
#include "EngineTest.h"

#include <ConnectionIdGenerator.h>
#include <KeelErrorCode.h>
#include <KeelVPNStatus.h>
#include <StoredValues.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

const QString LastConnectionKey = QString::fromLatin1(AppPreferences::LastConnectionKey);
const QString ConnectionIdKey = QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey);

QJsonObject storedJson(UserDefaults& defaults, const QString& key) {
    return QJsonDocument::fromJson(defaults.data(key).value_or(QByteArray())).object();
}

class DialTest : public EngineTest {};

} // namespace

TEST_F(DialTest, AnAcceptedDialWritesTheRequestAndANewConnectionId) {
    const Keel keel = setUpKeel();
    defaults->setString(ConnectionIdKey, QStringLiteral("700000000.000000"));
    const ServerPtr germany = countryRow(QStringLiteral("DE"), QStringLiteral("Germany"));

    Keel::ConnectRequest dial = request(germany);
    dial.selectedInterface = Keel::SelectedInterface::Search;
    keel.connect(dial);
    run();

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(lastError.has_value());
    const QJsonObject expected{
        {QStringLiteral("selectedInterface"), QStringLiteral("Search")},
        {QStringLiteral("connectVia"), QStringLiteral("Country")},
        {QStringLiteral("selectedInterfaceScreen"), QStringLiteral("Location")},
        {QStringLiteral("connectionInitiatedBy"), QStringLiteral("User")},
        {QStringLiteral("server"), germany->encode()},
        {QStringLiteral("nasIdentifier"), QString()},
        {QStringLiteral("dialedWithQRServer"), false},
        {QStringLiteral("isDialedWithOVPNObfuscatedServer"), false},
    };
    EXPECT_EQ(storedJson(*defaults, LastConnectionKey), expected);

    const QString id = defaults->string(ConnectionIdKey).value_or(QString());
    EXPECT_NE(id, QStringLiteral("700000000.000000"));
    EXPECT_EQ(id, ConnectionIdGenerator::format((clock.now().toMSecsSinceEpoch() - 978307200000LL) * 1000));

    ASSERT_EQ(manager->dials.size(), 1);
    const KeelProperties& properties = manager->dials.front();
    EXPECT_EQ(properties.target, KeelProperties::Target::Country);
    EXPECT_EQ(properties.countryIso, QStringLiteral("DE"));
    EXPECT_EQ(properties.protocol, QStringLiteral("Automatic"));
    EXPECT_TRUE(properties.automaticPort);
    EXPECT_TRUE(properties.fallback); // connectToFallback reads true until set

    const auto connect = tracking->last(QStringLiteral("app_connect"));
    ASSERT_TRUE(connect.has_value());
    EXPECT_EQ(connect->value(QStringLiteral("connect_via")), QStringLiteral("Country"));
    EXPECT_EQ(connect->value(QStringLiteral("selected_interface")), QStringLiteral("Search"));
    EXPECT_EQ(connect->value(QStringLiteral("selected_location")), QStringLiteral("Germany"));
    EXPECT_EQ(connect->value(QStringLiteral("selected_protocol_name")), QStringLiteral("Automatic"));
    EXPECT_EQ(connect->value(QStringLiteral("connection_id")), id);
}

TEST_F(DialTest, DialsTheSelectedProtocolAndTheExcludedDataCentres) {
    const Keel keel = setUpKeel();
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAutomaticProtocol(false);
    preferences.setSelectedProtocol(VPNProtocol::IKEv2);
    preferences.setConnectToFallback(false);
    defaults->set(QString::fromLatin1(AppPreferences::ExcludedIdentifiersForSwitchServerKey),
                  QStringList{QStringLiteral("de-fra-01")});

    keel.connect(request(cityRow(155, QStringLiteral("Frankfurt"), QStringLiteral("DE"))));
    run();

    ASSERT_EQ(manager->dials.size(), 1);
    const KeelProperties& properties = manager->dials.front();
    EXPECT_EQ(properties.target, KeelProperties::Target::City);
    EXPECT_EQ(properties.cityId, 155);
    EXPECT_EQ(properties.protocol, QStringLiteral("IKEV"));
    EXPECT_FALSE(properties.fallback);
    EXPECT_EQ(properties.excludedDataCenters, QStringList{QStringLiteral("de-fra-01")});
    EXPECT_TRUE(manager->activations.isEmpty()) << "IKEv2 needs no system extension";
}

TEST_F(DialTest, IdsStayDistinctWhenTheClockHasNotMoved) {
    const Keel keel = setUpKeel();
    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
    run();
    const QString first = defaults->string(ConnectionIdKey).value_or(QString());
    keel.reconnect();
    const QString second = defaults->string(ConnectionIdKey).value_or(QString());

    ASSERT_TRUE(ConnectionIdGenerator::parse(first).has_value());
    ASSERT_TRUE(ConnectionIdGenerator::parse(second).has_value());
    EXPECT_EQ(*ConnectionIdGenerator::parse(second), *ConnectionIdGenerator::parse(first) + 1);
}

TEST_F(DialTest, WithoutTheRunningCheckAnUpTunnelIsReplaced) {
    const Keel keel = setUpKeel();
    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
    advance(1200ms);
    ASSERT_EQ(manager->getCurrentVPNStatus(), KeelVPNStatus::Connected);

    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
    run();

    EXPECT_EQ(manager->dials.size(), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(lastError.has_value());
}

// The SDK's refusals: a busy tunnel (5043, 5104) is no failure, so the
// engine takes back what it wrote and answers with no error; any other
// refusal keeps the new request, is reported once and reaches the caller.
TEST_F(DialTest, RefusedDialsRollBackOnlyWhenTheTunnelIsBusy) {
    struct Case {
        const char* name;
        int code;
        bool previousStored;
        bool rolledBack;
    };
    const Case cases[] = {
        {"dial in progress, earlier connection stored", KeelErrorCode::DialInProgress, true, true},
        {"going down, nothing stored before", KeelErrorCode::DisconnectInProgress, false, true},
        {"credentials rejected", KeelErrorCode::InvalidCredentials, true, false},
        {"protocol unavailable", KeelErrorCode::ProtocolUnavailable, false, false},
    };
    const Keel keel = setUpKeel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->remove(LastConnectionKey);
        defaults->remove(ConnectionIdKey);
        if (c.previousStored) {
            LastConnection previous;
            previous.server = countryRow(QStringLiteral("SE"), QStringLiteral("Sweden"));
            StoredValues(*defaults).setCodable<LastConnection>(previous, LastConnectionKey);
            defaults->setString(ConnectionIdKey, QStringLiteral("1.000000"));
        }
        const QVariant lastBefore = defaults->object(LastConnectionKey);
        const QVariant idBefore = defaults->object(ConnectionIdKey);
        reports->errors.clear();
        completions = 0;
        lastError.reset();

        sdk->simulation().failNextDial(c.code);
        keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany"))));
        run();

        EXPECT_EQ(completions, 1);
        if (c.rolledBack) {
            EXPECT_FALSE(lastError.has_value());
            EXPECT_EQ(defaults->object(LastConnectionKey), lastBefore);
            EXPECT_EQ(defaults->object(ConnectionIdKey), idBefore);
            EXPECT_TRUE(reports->errors.empty());
        } else {
            ASSERT_TRUE(lastError.has_value());
            EXPECT_EQ(lastError->code, c.code);
            EXPECT_EQ(lastError->domain, KeelError::sdkDomain());
            EXPECT_EQ(appPreferences().lastConnection()->server->id, QStringLiteral("DE"));
            EXPECT_NE(defaults->object(ConnectionIdKey), idBefore);
            ASSERT_EQ(reports->errors.size(), 1u);
            EXPECT_EQ(reports->errors.front().code, c.code);
        }
        EXPECT_EQ(tracking->count(QStringLiteral("app_connect")), 0);
    }
}

TEST_F(DialTest, ASecondDialWhileTheFirstIsConnectingKeepsTheFirstDialsRecord) {
    const Keel keel = setUpKeel();
    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
    run();
    const QVariant lastConnection = defaults->object(LastConnectionKey);
    const QVariant connectionId = defaults->object(ConnectionIdKey);

    keel.connect(request(countryRow(QStringLiteral("FR"), QStringLiteral("France")), false));
    run();

    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(lastError.has_value());
    EXPECT_EQ(defaults->object(LastConnectionKey), lastConnection);
    EXPECT_EQ(defaults->object(ConnectionIdKey), connectionId);
    advance(1200ms);
    EXPECT_EQ(sdk->connectionDetails().connectedTo, QStringLiteral("Frankfurt"));
}

// How each kind of location is dialled.
TEST_F(DialTest, CountriesAreDialledFromTheStoredListOrMadeFromTheRow) {
    struct Case {
        const char* name;
        bool storeList;
        QString iso;
        bool dials;
    };
    const Case cases[] = {
        {"listed country", true, QStringLiteral("DE"), true},
        {"no stored list", false, QStringLiteral("DE"), true},
        {"country the list lacks", true, QStringLiteral("ZZ"), false},
    };
    const Keel keel = setUpKeel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storeList) {
            appPreferences().setCountries(sdk->inventory().countries());
        } else {
            appPreferences().setCountries(std::nullopt);
        }
        manager->dials.clear();
        completions = 0;
        notifications.clear();

        keel.connect(request(countryRow(c.iso, QStringLiteral("Somewhere")), false));
        run();

        EXPECT_EQ(notifications.named(QString::fromLatin1(Keel::ConnectionRequestedNotification)).size(), 1u);
        if (c.dials) {
            ASSERT_EQ(manager->dials.size(), 1);
            EXPECT_EQ(manager->dials.front().countryIso, c.iso);
            EXPECT_EQ(completions, 1);
        } else {
            EXPECT_TRUE(manager->dials.isEmpty());
            EXPECT_EQ(completions, 0);
        }
        manager->cancelVPN();
        advance(200ms);
    }
}

TEST_F(DialTest, FastestServerAndShortcutRowsStartNothing) {
    const Keel keel = setUpKeel();
    for (auto type : {KeelDataFetcher::ServerType::FastestServer, KeelDataFetcher::ServerType::Shortcut}) {
        keel.connect(request(std::make_shared<KeelDataFetcher::Server>(
            QStringLiteral("x"), QStringLiteral("X"), type, QStringLiteral("US"))));
    }
    run();
    EXPECT_EQ(notifications.named(QString::fromLatin1(Keel::ConnectionRequestedNotification)).size(), 2u);
    EXPECT_TRUE(manager->dials.isEmpty());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(defaults->contains(LastConnectionKey));
}

TEST_F(DialTest, SmartConnectDialsIpsecTowardsTheRecommendedServer) {
    struct Case {
        const char* name;
        ServerPtr recommended;
        QString id;
        QString name_;
        std::optional<QStringList> features;
    };
    auto stored = std::make_shared<KeelDataFetcher::Server>(
        QStringLiteral("155"), QStringLiteral("Frankfurt"), KeelDataFetcher::ServerType::City,
        QStringLiteral("DE"), QStringList{QStringLiteral("p2p")});
    const Case cases[] = {
        {"recommended server stored", stored, QStringLiteral("155"), QStringLiteral("Frankfurt"),
         QStringList{QStringLiteral("p2p")}},
        {"nothing stored", nullptr, QString(), QString(), std::nullopt},
    };
    const Keel keel = setUpKeel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredValues(*defaults).setCodable<ServerPtr>(
            c.recommended, QString::fromLatin1(AppPreferences::RecommendedServerKey));
        manager->dials.clear();
        notifications.clear();
        completions = 0;

        keel.smartConnect(Keel::ConnectVia::SmartConnect, Keel::SelectedInterfaceScreen::Topbar,
                          Keel::ConnectionInitiatedBy::User, Keel::SelectedInterface::Recommended, false,
                          [this](std::optional<EngineError> error) {
                              ++completions;
                              lastError = error;
                          });
        run();

        const auto requested =
            notifications.named(QString::fromLatin1(Keel::ConnectionRequestedNotification));
        ASSERT_EQ(requested.size(), 1u);
        const ServerPtr server = *requested.front().objectAs<ServerPtr>();
        EXPECT_EQ(server->type, KeelDataFetcher::ServerType::FastestServer);
        EXPECT_EQ(server->id, c.id);
        EXPECT_EQ(server->name, c.name_);
        EXPECT_EQ(server->features, c.features);

        ASSERT_EQ(manager->dials.size(), 1);
        EXPECT_EQ(manager->dials.front().target, KeelProperties::Target::SmartConnect);
        EXPECT_EQ(manager->dials.front().protocol, QStringLiteral("IPSEC"));
        EXPECT_EQ(manager->dials.front().smartConnectTags, sdk->smartConnectTags());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(appPreferences().lastConnection()->server->type,
                  KeelDataFetcher::ServerType::FastestServer);
        manager->cancelVPN();
        advance(200ms);
    }
}

// A dedicated IP is dialled through its hosts; IPSec and WireGuard, which it
// does not serve, become IKEv2 whatever the fallback flag says.
TEST_F(DialTest, DedicatedIpsDialTheirHostsOverTheSelectedProtocolOrIkev2) {
    struct Case {
        VPNProtocol selected;
        bool fallback;
        QString dialled;
    };
    const Case cases[] = {
        {VPNProtocol::IPSec, false, QStringLiteral("IKEV")},
        {VPNProtocol::IPSec, true, QStringLiteral("IKEV")},
        {VPNProtocol::WireGuard, false, QStringLiteral("IKEV")},
        {VPNProtocol::WireGuard, true, QStringLiteral("IKEV")},
        {VPNProtocol::UDP, false, QStringLiteral("UDP")},
    };
    const Keel keel = setUpKeel();
    appPreferences().setWgSystemExtensionStatus(SystemExtensionStatus::activated);
    appPreferences().setOpenVPNSystemExtensionStatus(SystemExtensionStatus::activated);
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAutomaticProtocol(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.name().toStdString() + (c.fallback ? " with fallback" : ""));
        preferences.setSelectedProtocol(c.selected);
        manager->dials.clear();
        completions = 0;
        lastError.reset();

        Keel::ConnectRequest dial = request(builtInDedicatedRow(), false);
        dial.dedicatedIpFallback = c.fallback;
        keel.connect(dial);
        run();

        ASSERT_EQ(manager->dials.size(), 1);
        const KeelProperties& properties = manager->dials.front();
        EXPECT_EQ(properties.target, KeelProperties::Target::DedicatedIp);
        EXPECT_EQ(properties.protocol, c.dialled);
        EXPECT_EQ(properties.fallback, c.fallback);
        EXPECT_EQ(properties.hosts,
                  (QList<KeelMultipleDNS>{
                      {QStringLiteral("us-dedicated-01.keel.example"), QStringLiteral("IKEV")},
                      {QStringLiteral("us-dedicated-01-ovpn.keel.example"), QStringLiteral("UDP")}}));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(lastError.has_value()) << lastError->code;
        advance(1200ms);
        EXPECT_EQ(sdk->connectionDetails().dialedProtocol, c.dialled);
        manager->disconnectVPN();
        advance(400ms);
    }
}

TEST_F(DialTest, OpenVpnAndWireGuardAskForTheirExtensionBeforeADial) {
    const Keel keel = setUpKeel();
    appPreferences().setWgSystemExtensionStatus(SystemExtensionStatus::activated);
    appPreferences().setOpenVPNSystemExtensionStatus(SystemExtensionStatus::activated);
    PreservedPreferences preferences = preservedPreferences();
    preferences.setAutomaticProtocol(false);

    for (VPNProtocol protocol : {VPNProtocol::UDP, VPNProtocol::WireGuard, VPNProtocol::IPSec}) {
        preferences.setSelectedProtocol(protocol);
        keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
        run();
        manager->cancelVPN();
        advance(200ms);
    }
    EXPECT_EQ(manager->activations, (QList<std::optional<QString>>{QString::fromLatin1(kOpenVpnId),
                                                                   QString::fromLatin1(kWireGuardId)}));

    preferences.setAutomaticProtocol(true);
    keel.connect(request(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")), false));
    run();
    EXPECT_EQ(manager->activations.size(), 2) << "the automatic protocol activates nothing";
}
