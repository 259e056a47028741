// The Protocol pane: the radio pair always shows the stored choice once a
// question is answered, the dedicated-IP refusal, the fall-back question and
// the system-extension row.
#include "PreferencesFixture.h"
#include <AppPreferences.h>

#include <L10n.h>

#include <gtest/gtest.h>

namespace {

using ProtocolsPaneTest = PreferencesFixture;

TEST_F(ProtocolsPaneTest, AutomaticWhileDisconnectedIsStoredAtOnce) {
    preservedPreferences().setAutomaticProtocol(false);
    auto pane = makeProtocolsPane();
    pane->chooseAutomatic();
    EXPECT_TRUE(pane->automaticProtocol());
    EXPECT_FALSE(pane->awaitingAnswer());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(ProtocolsPaneTest, AutomaticWhileConnectedWaitsForTheQuestionAndIsInForceForTheRedial) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
    auto pane = makeProtocolsPane();

    pane->chooseAutomatic();
    EXPECT_TRUE(pane->awaitingAnswer());
    EXPECT_FALSE(pane->automaticProtocol());
    answerLast(AlertDescription::SecondButton);
    EXPECT_FALSE(pane->awaitingAnswer());
    EXPECT_FALSE(pane->automaticProtocol());
    EXPECT_EQ(preservedPreferences().selectedProtocol(), VPNProtocol::WireGuard);

    std::optional<bool> automaticAtDial;
    auto dial = center.addObserver(QString::fromLatin1(Keel::ConnectionRequestedNotification),
                                   [&](const Notification&) { automaticAtDial = preservedPreferences().automaticProtocol(); });
    pane->chooseAutomatic();
    answerLast(AlertDescription::FirstButton);
    run();
    EXPECT_TRUE(pane->automaticProtocol());
    EXPECT_FALSE(pane->awaitingAnswer());
    EXPECT_EQ(automaticAtDial, true);
}

TEST_F(ProtocolsPaneTest, LeavingAutomaticAsksAndAnyAnswerButYesKeepsIt) {
    const struct {
        int answer;
        bool automaticAfter;
    } cases[] = {{AlertDescription::FirstButton, false},
                 {AlertDescription::SecondButton, true},
                 {AlertDescription::Stopped, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        preservedPreferences().setAutomaticProtocol(true);
        auto pane = makeProtocolsPane();
        pane->chooseManual();
        EXPECT_TRUE(pane->awaitingAnswer());
        EXPECT_EQ(lastTitle(), L10n::text("automatic.disable.alert.heading"));
        answerLast(c.answer);
        EXPECT_EQ(pane->automaticProtocol(), c.automaticAfter);
        EXPECT_FALSE(pane->awaitingAnswer());
    }
}

TEST_F(ProtocolsPaneTest, ADedicatedIpRefusesProtocolsThatCannotReachIt) {
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::IKEv2);
    connectTo(builtInDedicatedRow());
    const struct {
        int row;
        bool refused;
    } cases[] = {{0, true}, {2, true}, {1, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        presenter->shown.clear();
        const VPNProtocol before = preservedPreferences().selectedProtocol();
        auto pane = makeProtocolsPane();
        pane->chooseProtocol(c.row);
        if (c.refused) {
            ASSERT_EQ(presenter->shown.size(), 1u);
            EXPECT_EQ(lastTitle(), QStringLiteral("Warning!"));
            EXPECT_TRUE(presenter->shown.back().message->endsWith(ProtocolsPaneModel::protocolsList().at(c.row)));
            EXPECT_EQ(preservedPreferences().selectedProtocol(), before);
        } else {
            EXPECT_EQ(pane->popupTitle(), ProtocolsPaneModel::protocolsList().at(c.row));
            EXPECT_EQ(lastTitle(), L10n::text("alert.protocol.change.reconnect.title"));
        }
    }
}

TEST_F(ProtocolsPaneTest, OpenVpnOverTcpKeepsItsTitleButSelectsNoRow) {
    preservedPreferences().setSelectedProtocol(VPNProtocol::TCP);
    auto pane = makeProtocolsPane();
    EXPECT_EQ(pane->popupTitle(), QStringLiteral("OpenVPN - TCP"));
    EXPECT_EQ(pane->popupIndex(), -1);
    preservedPreferences().setSelectedProtocol(VPNProtocol::UDP);
    EXPECT_EQ(pane->popupIndex(), 3);
}

TEST_F(ProtocolsPaneTest, TurningFallBackOffAsksAndNoTurnsItBackOn) {
    auto pane = makeProtocolsPane();
    for (int answer : {AlertDescription::SecondButton, AlertDescription::FirstButton}) {
        pane->setConnectToFallback(false);
        EXPECT_FALSE(pane->connectToFallback());
        answerLast(answer);
        EXPECT_EQ(pane->connectToFallback(), answer != AlertDescription::FirstButton);
    }
    pane->setConnectToFallback(true);
    EXPECT_TRUE(pane->connectToFallback());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(ProtocolsPaneTest, TheExtensionRowFollowsTheStatesAndItsButtonActsOnThem) {
    defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionErrorCodeKey), 42);
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
    const struct {
        qint64 openVpn, wireGuard;
        const char* buttonKey;
        QString message;
        QString request;
    } cases[] = {
        {0, 0, "protocol.system.extension.not.installed.button.title",
         L10n::format("protocol.system.extension.not.installed.message", {QStringLiteral("WireGuard")}),
         QStringLiteral("activate")},
        {2, 1, "protocol.system.extension.reboot.required.button.title",
         L10n::text("protocol.system.extension.reboot.required.message"), QStringLiteral("restart")},
        {1, 3, "protocol.system.extension.user.approval.button.title",
         L10n::text("protocol.system.extension.user.approval.message"),
         QStringLiteral("steps ") + L10n::text("system.extension.install.details")},
        {1, 4, "protocol.system.extension.error.button.title",
         L10n::format("protocol.system.extension.error.message", {QStringLiteral("42")}),
         QStringLiteral("open ") + QUrl(AppPreferences::websiteHomeAddress()).host()},
    };
    auto pane = makeProtocolsPane();
    int redraws = 0;
    QObject::connect(pane.get(), &ProtocolsPaneModel::changed, [&redraws] { ++redraws; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttonKey);
        setExtensionStates(c.openVpn, c.wireGuard);
        EXPECT_TRUE(pane->extensionRowVisible());
        EXPECT_EQ(pane->systemExtensionButtonTitle(), L10n::text(c.buttonKey));
        EXPECT_EQ(pane->systemExtensionMessage(), c.message);
        paneRequests.clear();
        pane->extensionButtonClicked();
        EXPECT_EQ(paneRequests, QStringList{c.request});
    }
    EXPECT_EQ(redraws, 4);
    EXPECT_EQ(eventsNamed(QStringLiteral("app_click_live_chat_extension")).size(), 1u);

    setExtensionStates(1, 1);
    EXPECT_FALSE(pane->extensionRowVisible());
    paneRequests.clear();
    pane->extensionButtonClicked();
    EXPECT_TRUE(paneRequests.isEmpty());
}

} // namespace
