// The protocol choice: the two extensions seen as one state, the help
// event, and the reconnect question, which completes on every road and lets
// the change be stored before the re-dial.
#include "PreferencesFixture.h"

#include <L10n.h>
#include <LastConnection.h>
#include <StoredValues.h>

#include <gtest/gtest.h>

namespace {

using ProtocolsTest = PreferencesFixture;

TEST(ProtocolsExtensionTest, TwoExtensionStatesReduceToOne) {
    const struct {
        std::optional<qint64> openVpn, wireGuard;
        SystemExtensionStatus expected;
    } cases[] = {
        {1, 1, SystemExtensionStatus::activated},
        {1, 3, SystemExtensionStatus::userApprovalRequired},
        {2, 4, SystemExtensionStatus::failed},
        {3, 2, SystemExtensionStatus::userApprovalRequired},
        {2, 1, SystemExtensionStatus::rebootRequired},
        {0, 4, SystemExtensionStatus::notInstalled},
        {4, 0, SystemExtensionStatus::notInstalled},
        {std::nullopt, 1, SystemExtensionStatus::notInstalled},
        {7, 1, SystemExtensionStatus::notInstalled},
        {1, -1, SystemExtensionStatus::notInstalled},
    };
    for (const auto& c : cases) {
        PreferencesWorld f;
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.openVpn.value_or(-99)).arg(c.wireGuard.value_or(-99)).toStdString());
        if (c.openVpn)
            f.defaults->setInteger(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey), *c.openVpn);
        if (c.wireGuard)
            f.defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), *c.wireGuard);
        EXPECT_EQ(f.makeProtocolsModel().extensionStatus(), c.expected);
    }
}

TEST_F(ProtocolsTest, TheHelpEventNamesTheFailedExtensionAndItsCode) {
    defaults->setInteger(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionErrorCodeKey), 11);
    defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionErrorCodeKey), 22);
    const struct {
        qint64 openVpn, wireGuard, code;
        const char* type;
        const char* message;
    } cases[] = {{4, 1, 11, "OVPN", "Error"}, {1, 4, 22, "WireGuard", "Error"}, {1, 3, 0, "WireGuard", "UserApprovalRequired"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setExtensionStates(c.openVpn, c.wireGuard);
        const ProtocolsModel model = makeProtocolsModel();
        model.trackExtensionError(model.failedExtensionType());
        const auto event = eventsNamed(QStringLiteral("app_click_live_chat_extension")).back();
        EXPECT_EQ(event.properties.value(QStringLiteral("extension_type")), QString::fromLatin1(c.type));
        EXPECT_EQ(event.properties.value(QStringLiteral("error_code")).toLongLong(), c.code);
        EXPECT_EQ(event.properties.value(QStringLiteral("error_message")), QString::fromLatin1(c.message));
        EXPECT_EQ(event.properties.value(QStringLiteral("selected_interface")), QStringLiteral("Preferences"));
        EXPECT_EQ(event.properties.value(QStringLiteral("selected_interface_screen")), QStringLiteral("Protocol"));
    }
}

TEST_F(ProtocolsTest, PickingWhileDisconnectedStoresAndAsksNothing) {
    ProtocolsModel model = makeProtocolsModel();
    model.setSelectedProtocol(VPNProtocol::WireGuard);
    EXPECT_EQ(preservedPreferences().selectedProtocol(), VPNProtocol::WireGuard);
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(ProtocolsTest, TheQuestionNamesWhetherTheLastLocationOffersTheProtocol) {
    const struct {
        std::optional<QList<VPNProtocol>> offered;
        const char* messageKey;
    } cases[] = {
        {QList<VPNProtocol>{VPNProtocol::IPSec}, "alert.protocol.change.reconnect.not.supported.message"},
        {QList<VPNProtocol>{VPNProtocol::IKEv2, VPNProtocol::WireGuard}, "alert.protocol.change.reconnect.message"},
        {std::nullopt, "alert.protocol.change.reconnect.message"},
    };
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    for (const auto& c : cases) {
        LastConnection last = *appPreferences().lastConnection();
        last.server->protocols = c.offered;
        StoredValues(*defaults).setCodable<LastConnection>(last, QString::fromLatin1(AppPreferences::LastConnectionKey));
        makeProtocolsModel().setSelectedProtocol(VPNProtocol::WireGuard);
        ASSERT_FALSE(presenter->shown.empty());
        EXPECT_EQ(presenter->shown.back().message, L10n::text(c.messageKey));
        answerLast(AlertDescription::SecondButton);
    }
}

TEST_F(ProtocolsTest, YesStoresBeforeTheRedialNoLeavesTheTunnelAlone) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    ProtocolsModel model = makeProtocolsModel();
    std::vector<bool> answers;
    std::optional<VPNProtocol> storedAtDial;
    auto dialObserver = center.addObserver(QString::fromLatin1(Keel::ConnectionRequestedNotification),
                                           [&](const Notification&) { storedAtDial = preservedPreferences().selectedProtocol(); });
    const int dialsBefore = static_cast<int>(dialled().size());

    model.changeProtocolWithReconnect(VPNProtocol::IKEv2, [&](bool apply) {
        answers.push_back(apply);
        if (apply)
            preservedPreferences().setSelectedProtocol(VPNProtocol::IKEv2);
    });
    answerLast(AlertDescription::SecondButton);
    EXPECT_EQ(dialled().size(), dialsBefore);

    model.changeProtocolWithReconnect(VPNProtocol::IKEv2, [&](bool apply) {
        answers.push_back(apply);
        if (apply)
            preservedPreferences().setSelectedProtocol(VPNProtocol::IKEv2);
    });
    answerLast(AlertDescription::FirstButton);
    run();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(dialled().size(), dialsBefore + 1);
    EXPECT_EQ(storedAtDial, VPNProtocol::IKEv2);
}

TEST_F(ProtocolsTest, ARefusedRedialReachesTheUserThroughTheRefusalAlerts) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    ProtocolsModel model = makeProtocolsModel();
    model.changeProtocolWithReconnect(VPNProtocol::IKEv2, [](bool) {});
    reachability.current = ReachabilityStatus::NotReachable;
    answerLast(AlertDescription::FirstButton);
    run();
    ASSERT_EQ(presenter->shown.size(), 1u) << "the refusal went unseen";
    EXPECT_FALSE(presenter->shown.back().title.isEmpty());
}

TEST_F(ProtocolsTest, EveryRoadOfTheQuestionCompletesOnce) {
    const struct {
        const char* name;
        bool withLastConnection;
        bool withWindow;
        std::optional<int> answer;
        std::vector<bool> completions;
    } cases[] = {
        {"no last connection: applies to the next", false, true, std::nullopt, {true}},
        {"no window: declined", true, false, std::nullopt, {false}},
        {"ended by the application: declined", true, true, AlertDescription::Stopped, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        if (c.withLastConnection)
            f.connectTo(f.countryRow(QStringLiteral("US"), QStringLiteral("United States")));
        ProtocolsModel model = f.makeProtocolsModel();
        if (!c.withWindow)
            model.setWindow(nullptr);
        std::vector<bool> completions;
        model.changeProtocolWithReconnect(VPNProtocol::UDP, [&](bool apply) { completions.push_back(apply); });
        if (c.answer)
            f.answerLast(*c.answer);
        EXPECT_EQ(completions, c.completions);
        EXPECT_TRUE(f.presenter->shown.empty());
    }
}

} // namespace
