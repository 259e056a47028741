// The simulated tunnel's state machine, driven by a manual clock.
#include "KeelSdkTestSupport.h"

#include <KeelErrorCode.h>
#include <KeelVPNStatus.h>

using namespace std::chrono_literals;

namespace {

using S = KeelSDKState;
using R = KeelStateReason;

} // namespace

TEST_F(KeelSdkTest, ADialAnswersFirstThenConnectsAfterTheConnectDelay) {
    connect(germany());
    EXPECT_EQ(status(), KeelVPNStatus::Connecting);
    run();
    EXPECT_EQ(log, (QStringList{"accepted", "Connecting"}));

    advance(1199ms);
    EXPECT_EQ(status(), KeelVPNStatus::Connecting);
    advance(1ms);
    EXPECT_EQ(status(), KeelVPNStatus::Connected);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}}, {S::Connected, R::None, {}}}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->connectedTime(), clock.now());

    // Automatic takes the first protocol of the automatic order the first
    // German data centre serves.
    const KeelDataCenter& dc = frankfurt().dataCenters.first();
    const KeelConnectionDetails details = manager->connectionDetails();
    EXPECT_EQ(details.connectedIp, dc.ip);
    EXPECT_EQ(details.dns, dc.host);
    EXPECT_EQ(details.nasIdentifier, dc.id);
    EXPECT_EQ(details.connectedTo, QStringLiteral("Frankfurt"));
    EXPECT_EQ(details.selectedProtocol, QStringLiteral("Automatic"));
    EXPECT_EQ(details.dialedProtocol, QStringLiteral("IKEV"));
    EXPECT_EQ(details.isQuantumResistant, dc.isQuantumResistant);
    EXPECT_EQ(details.isObfuscated, false);
}

TEST_F(KeelSdkTest, RefusesDialsSynchronouslyWithTheirCode) {
    struct Case {
        const char* name;
        std::function<void(KeelSdkTest&)> arrange;
        QString protocol;
        int code;
        int statusAfter;
    };
    const Case cases[] = {
        {"no credential", [](KeelSdkTest& t) { t.manager->setKeelCredential(KeelCredential()); },
         QStringLiteral("IKEV"), KeelErrorCode::InvalidCredentials, KeelVPNStatus::Disconnected},
        {"credential the service rejects",
         [](KeelSdkTest& t) {
             t.manager->simulation().setAcceptedCredentials(
                 {KeelCredential(QStringLiteral("vpn-user"), QStringLiteral("other"))});
         },
         QStringLiteral("IKEV"), KeelErrorCode::InvalidCredentials, KeelVPNStatus::Disconnected},
        {"scripted refusal", [](KeelSdkTest& t) { t.manager->simulation().failNextDial(777); },
         QStringLiteral("IKEV"), 777, KeelVPNStatus::Disconnected},
        {"a dial under way", [](KeelSdkTest& t) { t.connect(t.germany()); }, QStringLiteral("IKEV"),
         KeelErrorCode::DialInProgress, KeelVPNStatus::Connecting},
        {"the tunnel going down",
         [](KeelSdkTest& t) {
             t.connect(t.germany());
             t.advance(1200ms);
             t.manager->disconnectVPN();
         },
         QStringLiteral("IKEV"), KeelErrorCode::DisconnectInProgress, KeelVPNStatus::Disconnecting},
        {"excluded protocol",
         [](KeelSdkTest& t) { t.manager->setExcludedProtocols({QStringLiteral("OpenVPN - TCP")}); },
         QStringLiteral("TCP"), KeelErrorCode::ProtocolUnavailable, KeelVPNStatus::Disconnected},
        {"extension awaiting approval",
         [](KeelSdkTest& t) {
             t.manager->simulation().setExtensionOutcome(QString::fromLatin1(kWireGuardId), 3);
         },
         QStringLiteral("WireGuard"), KeelErrorCode::ProtocolUnavailable, KeelVPNStatus::Disconnected},
        {"unknown protocol", [](KeelSdkTest&) {}, QStringLiteral("PPTP"), KeelErrorCode::ProtocolUnavailable,
         KeelVPNStatus::Disconnected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh manager and delegate for each case
        c.arrange(*this);
        run();
        const auto eventsBefore = states().size();
        const int completionsBefore = completions;

        connect(germany(c.protocol));
        run();
        EXPECT_EQ(completions, completionsBefore + 1);
        ASSERT_TRUE(lastCompletionError.has_value());
        EXPECT_EQ(lastCompletionError->code, c.code);
        EXPECT_EQ(states().size(), eventsBefore);
        EXPECT_EQ(status(), c.statusAfter);
    }
}

TEST_F(KeelSdkTest, AScriptedRefusalIsUsedOnce) {
    manager->simulation().failNextDial(777);
    connect(germany());
    connect(germany());
    run();
    EXPECT_EQ(log, (QStringList{"refused 777", "accepted", "Connecting"}));
}

TEST_F(KeelSdkTest, AnAcceptedDialCanStillFailLater) {
    manager->simulation().failNextDialAsync(4242, 300ms);
    connect(germany());
    advance(299ms);
    EXPECT_EQ(status(), KeelVPNStatus::Connecting);
    advance(1ms);
    EXPECT_EQ(states(),
              (std::vector<StateEvent>{{S::Connecting, R::None, {}}, {S::Failed, R::Failure, 4242}}));
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_FALSE(manager->connectionDetails().connectedIp.has_value());

    connect(germany()); // the failure was used up
    advance(1200ms);
    EXPECT_EQ(states().back().state, S::Connected);
}

TEST_F(KeelSdkTest, ALocationWithoutServersFailsAfterTheConnectDelay) {
    KeelCity nowhere;
    nowhere.id = 999999;
    connect(KeelProperties::forCity(nowhere, QStringLiteral("IKEV")));
    advance(1200ms);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Failed, R::Failure, KeelErrorCode::NoServerAvailable}}));
}

TEST_F(KeelSdkTest, CancelEndsADialAndItsLateAnswerIsIgnored) {
    connect(germany());
    advance(500ms);
    manager->cancelVPN();
    EXPECT_EQ(status(), KeelVPNStatus::Disconnecting);
    advance(99ms);
    EXPECT_EQ(states().size(), 1U);
    advance(1ms);
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    advance(5s);
    EXPECT_EQ(states(),
              (std::vector<StateEvent>{{S::Connecting, R::None, {}}, {S::Disconnected, R::UserCancel, {}}}));
}

TEST_F(KeelSdkTest, DisconnectTakesTheTunnelDownAfterTheDisconnectDelay) {
    connect(germany());
    advance(1200ms);
    manager->disconnectVPN();
    EXPECT_EQ(status(), KeelVPNStatus::Disconnecting);
    advance(399ms);
    EXPECT_EQ(states().back().state, S::Disconnecting);
    advance(1ms);
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}},
                                                 {S::Disconnecting, R::None, {}},
                                                 {S::Disconnected, R::UserDisconnect, {}}}));
    EXPECT_EQ(manager->connectionDetails(), KeelConnectionDetails{});
    EXPECT_FALSE(manager->connectedTime().has_value());
}

TEST_F(KeelSdkTest, DisconnectDuringADialStopsIt) {
    connect(germany());
    advance(300ms);
    manager->disconnectVPN();
    advance(3s);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Disconnecting, R::None, {}},
                                                 {S::Disconnected, R::UserDisconnect, {}}}));
}

TEST_F(KeelSdkTest, CancelAndDisconnectDoNothingWithoutTheirState) {
    struct Case {
        const char* name;
        bool connectFirst;
        std::function<void(KeelManager&)> act;
    };
    const Case cases[] = {
        {"cancel while connected", true, [](KeelManager& m) { m.cancelVPN(); }},
        {"cancel while disconnected", false, [](KeelManager& m) { m.cancelVPN(); }},
        {"disconnect while disconnected", false, [](KeelManager& m) { m.disconnectVPN(); }},
        {"reconnect with nothing dialled", false, [](KeelManager& m) { m.reconnect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.connectFirst) {
            connect(germany());
            advance(1200ms);
        }
        const auto before = states().size();
        const int statusBefore = status();
        c.act(*manager);
        advance(5s);
        EXPECT_EQ(states().size(), before);
        EXPECT_EQ(status(), statusBefore);
    }
}

TEST_F(KeelSdkTest, TrafficIsReportedEverySecondWhileConnected) {
    connect(germany());
    advance(1200ms);
    advance(3000ms);
    EXPECT_EQ(delegate->traffic,
              (std::vector<std::pair<quint64, quint64>>{{3000, 1000}, {6000, 2000}, {9000, 3000}}));
    manager->disconnectVPN();
    advance(5s);
    EXPECT_EQ(delegate->traffic.size(), 3U);

    // A new tunnel counts from zero.
    connect(germany());
    advance(2200ms);
    EXPECT_EQ(delegate->traffic.back(), (std::pair<quint64, quint64>{3000, 1000}));
}

TEST_F(KeelSdkTest, ADialWhileConnectedReplacesTheTunnelWithoutADisconnectedState) {
    connect(germany());
    advance(1200ms);
    const KeelCity& paris = manager->inventory().country(QStringLiteral("FR"))->cities.first();
    connect(KeelProperties::forCity(paris, QStringLiteral("IPSEC")));
    run();
    EXPECT_EQ(status(), KeelVPNStatus::Disconnecting);
    advance(400ms);
    EXPECT_EQ(status(), KeelVPNStatus::Connecting);
    advance(1200ms);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}},
                                                 {S::Disconnecting, R::None, {}},
                                                 {S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}}}));
    EXPECT_EQ(manager->connectionDetails().connectedTo, paris.name);
    EXPECT_EQ(manager->connectionDetails().dialedProtocol, QStringLiteral("IPSEC"));
}

TEST_F(KeelSdkTest, ReconnectRedialsTheLastAcceptedDial) {
    connect(germany(QStringLiteral("IPSEC")));
    advance(1200ms);
    advance(2000ms);
    manager->reconnect();
    advance(400ms);
    advance(1200ms);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}},
                                                 {S::Disconnecting, R::None, {}},
                                                 {S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}}}));
    EXPECT_EQ(manager->connectionDetails().dialedProtocol, QStringLiteral("IPSEC"));
    EXPECT_EQ(manager->connectedTime(), clock.now());

    // While a dial is under way a reconnect changes nothing.
    manager->reconnect();
    advance(10ms);
    manager->disconnectVPN();
    advance(400ms);
    manager->reconnect(); // from disconnected: a plain dial
    advance(1200ms);
    EXPECT_EQ(states().back().state, S::Connected);
}

TEST_F(KeelSdkTest, ReconnectAfterARestartUsesTheDialKeptInTheAppGroup) {
    connect(germany(QStringLiteral("IPSEC")));
    advance(1200ms);
    manager.reset();

    manager = makeManager(options());
    delegate = std::make_shared<RecordingDelegate>();
    setUp(*manager);
    manager->reconnect();
    advance(1200ms);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}}, {S::Connected, R::None, {}}}));
    EXPECT_EQ(manager->connectionDetails().dialedProtocol, QStringLiteral("IPSEC"));
}

TEST_F(KeelSdkTest, WithoutPersistedDetailsNothingIsKeptForTheNextStart) {
    KeelConfiguration volatileDetails = configuration();
    volatileDetails.persistDetails = false;
    manager->configure(volatileDetails);
    connect(germany());
    advance(1200ms);
    manager.reset();

    manager = makeManager(options());
    delegate = std::make_shared<RecordingDelegate>();
    setUp(*manager); // persists from now on, but found nothing kept
    manager->reconnect();
    advance(2s);
    EXPECT_TRUE(states().empty());
}

TEST_F(KeelSdkTest, ALostConnectionReassertsOrDrops) {
    connect(germany());
    advance(1200ms);
    const auto since = manager->connectedTime();
    advance(1000ms);

    manager->simulation().dropConnection(true);
    EXPECT_EQ(status(), KeelVPNStatus::Reasserting);
    advance(1200ms);
    EXPECT_EQ(status(), KeelVPNStatus::Connected);
    EXPECT_EQ(manager->connectedTime(), since); // the same tunnel

    manager->simulation().dropConnection(false, 5031);
    run();
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(states(), (std::vector<StateEvent>{{S::Connecting, R::None, {}},
                                                 {S::Connected, R::None, {}},
                                                 {S::Reasserting, R::Drop, 5031},
                                                 {S::Connected, R::None, {}},
                                                 {S::Disconnected, R::Drop, 5031}}));
}

TEST_F(KeelSdkTest, TheInternetCheckDecidesBetweenConnectedAndUnableToBrowse) {
    manager->simulation().setBrowseFailure(true);
    connect(germany());
    advance(1200ms);
    EXPECT_EQ(states().back().state, S::UnableToBrowse);
    EXPECT_EQ(status(), KeelVPNStatus::Connected);

    manager->setInternetConnectivityCheck(false);
    manager->reconnect();
    advance(1600ms);
    EXPECT_EQ(states().back().state, S::Connected);
}

TEST_F(KeelSdkTest, AProviderEndingItsTunnelIsADrop) {
    KeelPacketTunnelProvider* running = nullptr;
    manager = makeManager(options(), builtInInventory(), [&]() {
        auto provider = std::make_unique<KeelPacketTunnelProvider>(clock);
        running = provider.get();
        return provider;
    });
    setUp(*manager);
    connect(germany());
    advance(1200ms);
    ASSERT_NE(running, nullptr);
    running->cancelTunnelWithError(KeelError::make(4343, QStringLiteral("server restarted")));
    run();
    EXPECT_EQ(states().back(), (StateEvent{S::Disconnected, R::Drop, 4343}));
    EXPECT_EQ(status(), KeelVPNStatus::Disconnected);
}
