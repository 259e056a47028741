// The dashboard's reducer as tables: what each state does to the look and
// which work it asks for, with the stores and the clock as the engine
// leaves them.
#include <DashboardReducer.h>

#include <L10n.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using State = KeelConnectionState;
using ClockStep = DashboardEffects::ClockAction;
using ErrorStep = DashboardEffects::ErrorAction;
using ServerPtr = DashboardReducer::ServerPtr;

ServerPtr country(const QString& code, const QString& name) {
    return std::make_shared<KeelDataFetcherTypes::Server>(code, name, KeelDataFetcherTypes::ServerType::Country, code);
}

ServerPtr city(const QString& name, const QString& code) {
    return std::make_shared<KeelDataFetcherTypes::Server>(name, name, KeelDataFetcherTypes::ServerType::City, code);
}

KeelConnectionInfo info(State state, std::optional<QString> id = std::nullopt) {
    KeelConnectionInfo i;
    i.state = state;
    i.connectionId = std::move(id);
    return i;
}

AppError failure(qint64 code, const QString& action = QStringLiteral("support")) {
    AppError e;
    e.code = code;
    e.title = QStringLiteral("Could not connect");
    e.message = QStringLiteral("The server did not answer.");
    e.action = action;
    return e;
}

DashboardViewState connectedLook() {
    KeelConnectionInfo i = info(State::Connected, QStringLiteral("c1"));
    i.dialedProtocol = QStringLiteral("IKEV");
    return DashboardReducer::reduce({}, i, {}).view;
}

TEST(DashboardReducerTest, EachStateSetsItsLookAndAsksForItsWork) {
    struct Case {
        const char* name;
        State state;
        bool clockRunning;
        QString title;
        bool infoCard, bottom, tabbar, connectView, protocol, clockVisible;
        ClockStep clock;
        ErrorStep error;
        bool hideBar, dismiss, resetDetail, checkKillSwitch, playButton;
    };
    const QString connected = QStringLiteral("vpn.connected.title");
    const QString connecting = QStringLiteral("vpn.connecting.title");
    const QString disconnected = QStringLiteral("vpn.disconnected.title");
    const Case cases[] = {
        {"connected", State::Connected, false, connected, true, true, false, true, true, true, ClockStep::Start, ErrorStep::Clear,
         true, false, false, false, true},
        {"connecting, clock stopped", State::Connecting, false, connecting, false, true, false, false, false, false,
         ClockStep::Keep, ErrorStep::Clear, true, false, false, false, true},
        // A re-dial of a running connection keeps the failure and the bar.
        {"connecting, clock running", State::Connecting, true, connecting, false, true, false, false, false, false,
         ClockStep::Keep, ErrorStep::Keep, false, false, false, false, true},
        {"disconnected", State::Disconnected, true, disconnected, false, false, true, false, false, false, ClockStep::Stop,
         ErrorStep::Clear, true, true, true, false, true},
        {"unable to connect", State::UnableToConnect, true, disconnected, false, false, true, false, false, false,
         ClockStep::Stop, ErrorStep::Take, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashboardReducer::Inputs inputs;
        inputs.clockRunning = c.clockRunning;
        const auto step = DashboardReducer::reduce({}, info(c.state, QStringLiteral("id-1")), inputs);
        EXPECT_EQ(step.view.titleKey, c.title);
        EXPECT_EQ(step.view.infoCardVisible, c.infoCard);
        EXPECT_EQ(step.view.bottomVisible, c.bottom);
        EXPECT_EQ(step.view.tabbarVisible, c.tabbar);
        EXPECT_EQ(step.view.connectViewVisible, c.connectView);
        EXPECT_EQ(step.view.infoArrowEnabled, c.infoCard);
        EXPECT_EQ(step.view.protocolVisible, c.protocol);
        EXPECT_EQ(step.view.clockVisible, c.clockVisible);
        EXPECT_EQ(step.effects.clock, c.clock);
        EXPECT_EQ(step.effects.error, c.error);
        EXPECT_EQ(step.effects.hideBar, c.hideBar);
        EXPECT_EQ(step.effects.dismissPresented, c.dismiss);
        EXPECT_EQ(step.effects.resetDetailShown, c.resetDetail);
        EXPECT_EQ(step.effects.checkKillSwitch, c.checkKillSwitch);
        EXPECT_EQ(step.effects.playButton, c.playButton);
    }
}

TEST(DashboardReducerTest, RedialingDisconnectingAndUnableToBrowseKeepTheLook) {
    const DashboardViewState before = connectedLook();
    for (State state : {State::Redialing, State::Disconnecting, State::UnableToBrowse}) {
        SCOPED_TRACE(keelConnectionStateName(state).toStdString());
        const auto step = DashboardReducer::reduce(before, info(state, QStringLiteral("c1")), {});
        EXPECT_EQ(step.view.titleKey, before.titleKey);
        EXPECT_EQ(step.view.buttonIntro, before.buttonIntro);
        EXPECT_EQ(step.effects.clock, ClockStep::Keep);
        EXPECT_FALSE(step.effects.playButton);
        EXPECT_FALSE(step.effects.restartWaves);
        // Redialing hides the protocol and the clock; the others touch nothing.
        EXPECT_EQ(step.view.protocolVisible, state != State::Redialing);
        EXPECT_EQ(step.effects.error, state == State::Redialing ? ErrorStep::Take : ErrorStep::Keep);
    }
}

TEST(DashboardReducerTest, TheConnectingIntroPlaysOncePerAttempt) {
    struct Case {
        const char* name;
        std::optional<QString> first, second;
        bool secondPlays;
    };
    const Case cases[] = {
        {"same id", QStringLiteral("a"), QStringLiteral("a"), false},
        {"new id", QStringLiteral("a"), QStringLiteral("b"), true},
        {"id then none", QStringLiteral("a"), std::nullopt, true},
        {"none twice", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashboardViewState view;
        view.connectingIntroForId = QStringLiteral("older");
        view = DashboardReducer::reduce(view, info(State::Connecting, c.first), {}).view;
        const auto second = DashboardReducer::reduce(view, info(State::Connecting, c.second), {});
        EXPECT_EQ(second.effects.playButton, c.secondPlays);
        EXPECT_EQ(second.effects.restartWaves, c.secondPlays);
        EXPECT_EQ(second.view.buttonStatusKey, QStringLiteral("vpn.connecting"));
    }
}

TEST(DashboardReducerTest, ProtocolNamesAreShortenedByTheFirstMatchingRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"OpenVPN - UDP", "UDP"}, {"OpenVPN - TCP", "TCP"}, {"IKEV", "IKEv2"},
        {"IPSEC", "IPSec"},       {"WireGuard", "WireGuard"}, {"", ""},
    };
    for (const auto& [dial, shown] : cases)
        EXPECT_EQ(DashboardReducer::protocolName(QString::fromLatin1(dial)), QString::fromLatin1(shown)) << dial;
}

TEST(DashboardReducerTest, ConnectedReadsTheDialledProtocolThenTheSelectedOneAndTheP2PFlag) {
    KeelConnectionInfo i = info(State::Connected, QStringLiteral("c1"));
    i.selectedProtocol = QStringLiteral("OpenVPN - TCP");
    DashboardReducer::Inputs inputs;
    inputs.lastConnectionP2P = true;
    auto step = DashboardReducer::reduce({}, i, inputs);
    EXPECT_EQ(step.view.protocolName, QStringLiteral("TCP"));
    EXPECT_EQ(step.view.p2pStatus, QStringLiteral("Yes"));
    i.dialedProtocol = QStringLiteral("OpenVPN - UDP");
    inputs.lastConnectionP2P = false;
    step = DashboardReducer::reduce({}, i, inputs);
    EXPECT_EQ(step.view.protocolName, QStringLiteral("UDP"));
    EXPECT_EQ(step.view.p2pStatus, QStringLiteral("No"));
}

TEST(DashboardReducerTest, DetailAndLocationAreAskedForOncePerConnection) {
    DashboardReducer::Inputs inputs;
    inputs.ongoingConnectionId = QStringLiteral("c1");
    auto first = DashboardReducer::reduce({}, info(State::Connected, QStringLiteral("c1")), inputs);
    EXPECT_TRUE(first.effects.openDetail);
    EXPECT_TRUE(first.effects.loadLocation);
    EXPECT_TRUE(first.effects.markConnected);
    // The second Connected of the same connection: the flag is stored and
    // the location is shown.
    inputs.detailAlreadyShown = true;
    inputs.locationLoadedForId = QStringLiteral("c1");
    auto again = DashboardReducer::reduce(first.view, info(State::Connected, QStringLiteral("c1")), inputs);
    EXPECT_FALSE(again.effects.openDetail);
    EXPECT_FALSE(again.effects.loadLocation);
    EXPECT_EQ(again.effects.clock, ClockStep::Start);
}

TEST(DashboardReducerTest, TheFailureBarIsRaisedForEveryFailureButTheQuietCode) {
    struct Case {
        const char* name;
        std::optional<AppError> error;
        bool bar;
    };
    const Case cases[] = {
        {"catalogue failure", failure(5001), true},
        {"quiet code", failure(5028), false},
        {"no failure", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeelConnectionInfo i = info(State::UnableToConnect, QStringLiteral("c1"));
        i.error = c.error;
        const auto step = DashboardReducer::reduce({}, i, {});
        EXPECT_EQ(step.effects.raiseFailureBar, c.bar);
        EXPECT_TRUE(step.effects.checkKillSwitch);
    }
}

TEST(DashboardReducerTest, TheShownLocationFollowsTheRequestThenTheRecommendation) {
    DashboardReducer::Inputs inputs;
    inputs.requestedServer = city(QStringLiteral("Berlin"), QStringLiteral("DE"));
    inputs.recommendedServer = country(QStringLiteral("FR"), QStringLiteral("France"));
    auto connecting = DashboardReducer::reduce({}, info(State::Connecting, QStringLiteral("c1")), inputs);
    EXPECT_EQ(connecting.view.locationCode, QStringLiteral("DE"));
    EXPECT_EQ(connecting.view.subtitle, connecting.view.locationName);
    EXPECT_FALSE(connecting.view.subtitle.isEmpty());
    auto down = DashboardReducer::reduce(connecting.view, info(State::Disconnected, QStringLiteral("c1")), inputs);
    EXPECT_EQ(down.view.locationName, QStringLiteral("France"));
    EXPECT_EQ(down.view.subtitle, L10n::text("vpn.disconnected.subtitle"));
    EXPECT_NE(down.view.subtitle, QStringLiteral("vpn.disconnected.subtitle"));
}

TEST(DashboardReducerTest, RecommendedNamesShowACityWithItsCodeAndNothingForNone) {
    EXPECT_EQ(DashboardReducer::recommendedName(country(QStringLiteral("FR"), QStringLiteral("France"))),
              QStringLiteral("France"));
    EXPECT_EQ(DashboardReducer::recommendedName(city(QStringLiteral("Paris"), QStringLiteral("FR"))),
              QStringLiteral("Paris, FR"));
    EXPECT_EQ(DashboardReducer::recommendedName(nullptr), QString());
}

TEST(DashboardReducerTest, AppearingKeepsAConnectedOrConnectingLookAndResetsAnyOther) {
    const DashboardViewState connected = connectedLook();
    for (int status : {2, 3}) {
        const auto step = DashboardReducer::appear(connected, status, {});
        EXPECT_EQ(step.view, connected) << status;
        EXPECT_FALSE(step.effects.resetDetailShown);
    }
    const auto idle = DashboardReducer::appear(connected, 0, {});
    EXPECT_EQ(idle.view.titleKey, QStringLiteral("vpn.disconnected.title"));
    EXPECT_TRUE(idle.view.tabbarVisible);
    EXPECT_TRUE(idle.effects.resetDetailShown);
}

// The connect button is named for the state it stands for: "Connect" only
// while disconnected or disconnecting, "Disconnect" otherwise (a dial runs,
// a redial keeps the tunnel); a failure shows the disconnected look.
TEST(DashboardReducerTest, TheConnectButtonIsNamedForTheStateItStandsFor) {
    const struct {
        std::vector<State> states;
        const char* key;
    } cases[] = {
        {{State::Disconnected}, "vpn.connect"},
        {{State::Connecting}, "vpn.disconnect"},
        {{State::Connected}, "vpn.disconnect"},
        {{State::Connecting, State::UnableToConnect}, "vpn.connect"},
        {{State::Connected, State::Redialing}, "vpn.disconnect"},
        {{State::Connected, State::Disconnecting}, "vpn.connect"},
        {{State::Connected, State::Disconnecting, State::Disconnected}, "vpn.connect"},
        {{State::Connected, State::UnableToBrowse}, "vpn.disconnect"},
    };
    for (const auto& c : cases) {
        DashboardViewState view;
        for (State state : c.states)
            view = DashboardReducer::reduce(view, info(state, QStringLiteral("id-1")), {}).view;
        EXPECT_EQ(DashboardReducer::buttonTitle(view), L10n::text(c.key)) << int(c.states.back());
    }
    // Coming on screen disconnected.
    const auto idle = DashboardReducer::appear(connectedLook(), 0, {});
    EXPECT_EQ(DashboardReducer::buttonTitle(idle.view), L10n::text("vpn.connect"));
}

// A settings change makes the button alone follow the SDK's status: its
// text, name and animation, the connecting intro once per attempt; the rest
// of the look and the other work stay.
TEST(DashboardReducerTest, TheButtonFollowsTheSdksStatusOnASettingsChange) {
    const struct {
        const char* name;
        DashboardViewState view;
        int status;
        std::optional<QString> id;
        QString statusKey, intro, loop;
        State buttonState;
        bool play;
    } cases[] = {
        {"connected while shown disconnected", DashboardViewState{}, 3, QStringLiteral("c1"),
         QStringLiteral("vpn.connected"), QStringLiteral("connected_start"), QStringLiteral("connected_loop"),
         State::Connected, true},
        {"disconnected while shown connected", connectedLook(), 0, std::nullopt, QStringLiteral("vpn.disconnected"),
         QStringLiteral("disconnected"), QStringLiteral("disconnected_loop"), State::Disconnected, true},
        {"connected again", connectedLook(), 3, QStringLiteral("c1"), QStringLiteral("vpn.connected"),
         QStringLiteral("connected_start"), QStringLiteral("connected_loop"), State::Connected, true},
        {"a new dial", DashboardViewState{}, 2, QStringLiteral("c2"), QStringLiteral("vpn.connecting"),
         QStringLiteral("connecting_start"), QStringLiteral("connecting_loop"), State::Connecting, true},
        {"the dial already shown",
         DashboardReducer::reduce({}, info(State::Connecting, QStringLiteral("c2")), {}).view, 2,
         QStringLiteral("c2"), QStringLiteral("vpn.connecting"), QStringLiteral("connecting_start"),
         QStringLiteral("connecting_loop"), State::Connecting, false},
    };
    for (const auto& c : cases) {
        const auto step = DashboardReducer::buttonSync(c.view, c.status, c.id);
        EXPECT_EQ(step.view.buttonStatusKey, c.statusKey) << c.name;
        EXPECT_EQ(step.view.buttonIntro, c.intro) << c.name;
        EXPECT_EQ(step.view.buttonLoop, c.loop) << c.name;
        EXPECT_EQ(step.view.buttonState, c.buttonState) << c.name;
        EXPECT_EQ(step.effects.playButton, c.play) << c.name;
        DashboardEffects others = step.effects;
        others.playButton = false;
        EXPECT_EQ(others, DashboardEffects{}) << c.name;
        EXPECT_EQ(step.view.titleKey, c.view.titleKey) << c.name;
        EXPECT_EQ(step.view.shownState, c.view.shownState) << c.name;
        EXPECT_EQ(step.view.tabbarVisible, c.view.tabbarVisible) << c.name;
    }
}

TEST(DashboardReducerTest, ClockTextIsHoursMinutesSeconds) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00"}, {1, "00:00:01"}, {307, "00:05:07"}, {3600 * 27 + 61, "27:01:01"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(DashboardReducer::clockText(seconds), QString::fromLatin1(text)) << seconds;
}

} // namespace
