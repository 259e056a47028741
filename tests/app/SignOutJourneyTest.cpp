// Leaving the account while the VPN is up, an expired session, and the
// alerts of refused connects, through the running application.
#include "AppJourney.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <AlertEnvironment.h>
#include <AppPreferences.h>
#include <AppManager.h>
#include <ConnectRefusalAlerts.h>
#include <DemoAccounts.h>
#include <EventTracker.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <Networking.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <PreservedPreferences.h>
#include <ProtocolPopUpButton.h>
#include <ProtocolsViewController.h>
#include <SystemExtensionStatus.h>
#include <PreferencesWiring.h>
#include <RecordingNotificationService.h>
#include <HttpResponseModel.h>
#include <ProfileResponseModel.h>
#include <SignOutFlow.h>
#include <User.h>

#include <QApplication>

namespace {

class SignOutJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        signIn();
        secrets = {AppManager::shared().iws_accessToken, AppManager::shared().iws_refreshToken,
                   QString::fromLatin1(DemoAccounts::VpnPassword)};
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
    }

    // Every text the settings hold, for a search for secrets.
    QStringList storedTexts() const {
        QStringList texts;
        for (const QString& key : defaults->keys()) {
            texts.append(defaults->object(key).toString());
        }
        return texts;
    }

    void expectNothingOfTheAccountLeft() {
        EXPECT_FALSE(User().loggedIn());
        EXPECT_TRUE(keychain->keys().isEmpty()) << keychain->keys().join(u' ').toStdString();
        const QStringList texts = storedTexts();
        for (const QString& secret : secrets) {
            EXPECT_FALSE(texts.contains(secret));
        }
        for (const char* key : {"oem-at", "oem-rt", "oem-ate", "oem-rte"}) {
            EXPECT_FALSE(defaults->contains(QString::fromLatin1(key))) << key;
        }
        EXPECT_TRUE(AppManager::shared().iws_accessToken.isEmpty());
        EXPECT_TRUE(AppManager::shared().iws_refreshToken.isEmpty());
    }

    bool preferencesWindowShown() const {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<PreferencesWindowController*>(widget) && widget->isVisible())
                return true;
        }
        return false;
    }

    // Settings written under an empty user name (".<key>").
    QStringList keysOfNobody() const {
        QStringList keys;
        for (const QString& key : defaults->keys()) {
            if (key.startsWith(u'.'))
                keys.append(key);
        }
        return keys;
    }

    QStringList secrets;
};

// The preferences window and the connection banner stayed up after a
// sign-out, and what was changed in the window then was saved under an
// empty user name.
TEST_F(SignOutJourneyTest, SignOutWhileConnectedAsksThenWipesOnceTheTunnelIsDown) {
    RecordingNotificationService desktop(bus.connect(QStringLiteral("notification-service")));
    ASSERT_TRUE(desktop.isRegistered());
    connectTo(QStringLiteral("DE"), QStringLiteral("Germany"));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    ASSERT_TRUE(waitUntil([&] { return !desktop.calls().isEmpty(); })) << "no connection banner";
    app->showPreferences();
    run();
    ASSERT_TRUE(preferencesWindowShown());
    alerts->shown.clear();

    // The sign-out button of an alert, as every screen reaches it.
    AlertEnvironment::shared().signOut();
    run();
    ASSERT_EQ(alerts->shown.size(), 1u);
    const AlertDescription expected = SignOutFlow::connectedQuestion([](bool) {});
    EXPECT_EQ(alerts->last().title, expected.title);

    alerts->last().respond(AlertDescription::FirstButton);
    EXPECT_TRUE(User().loggedIn()) << "wiped before the tunnel was down";
    advance(std::chrono::seconds(10));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    expectNothingOfTheAccountLeft();
    EXPECT_FALSE(preferencesWindowShown());
    ASSERT_TRUE(waitUntil([&] { return !desktop.closed().isEmpty(); })) << "the banner stays";
    EXPECT_EQ(desktop.closed().last(), desktop.calls().last().answeredId);
    EXPECT_TRUE(keysOfNobody().isEmpty()) << keysOfNobody().join(u' ').toStdString();
}

// Changing the protocol while connected and then signing out from the
// Account page left the preferences' "Reconnect Required" alone on screen,
// and its Reconnect dialled for an account that was gone ("You do not have
// an active VPN subscription").
TEST_F(SignOutJourneyTest, SigningOutEndsTheQuestionsOfThePreferencesWindow) {
    for (const char* key :
         {AppPreferences::OpenVPNSystemExtensionStatusKey, AppPreferences::WgSystemExtensionStatusKey})
        AppPreferences().setExtensionStatus(SystemExtensionStatus::activated, QString::fromLatin1(key));
    PreservedPreferences preferences;
    preferences.setAutomaticProtocol(false);
    preferences.setSelectedProtocol(VPNProtocol::IKEv2);
    connectTo(QStringLiteral("DE"), QStringLiteral("Germany"));
    advance(std::chrono::seconds(10));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);

    app->showPreferences(PreferencesPane::Protocols);
    run();
    ASSERT_TRUE(preferencesWindowShown());
    auto* pane = qobject_cast<ProtocolsViewController*>(app->preferences()->window()->preferences()->pane());
    ASSERT_NE(pane, nullptr);
    alerts->shown.clear();
    emit pane->protocolPopup()->activated(0); // IPSec
    run();
    const QString reconnectRequired = L10n::text("alert.protocol.change.reconnect.title");
    ASSERT_EQ(alerts->titles(), QStringList{reconnectRequired});

    openFromSideMenu(AppMainTab::Profile);
    ASSERT_TRUE(press(app->mainWindow(), L10n::text("profile.logout")));
    ASSERT_EQ(alerts->shown.size(), 2u) << alerts->titles().join(u'|').toStdString();
    // Each answered out of the list: an answer changes it.
    const AlertDescription confirmation = std::move(alerts->shown.back());
    alerts->shown.pop_back();
    confirmation.respond(AlertDescription::FirstButton);
    run();
    EXPECT_FALSE(preferencesWindowShown());
    ASSERT_EQ(alerts->shown.empty() ? QString() : alerts->last().title,
              SignOutFlow::connectedQuestion({}).title)
        << alerts->titles().join(u'|').toStdString();
    const AlertDescription question = std::move(alerts->shown.back());
    alerts->shown.pop_back();
    question.respond(AlertDescription::FirstButton);
    advance(std::chrono::seconds(10));
    ASSERT_FALSE(User().loggedIn());
    const int dials = sdk->callLog().count(QStringLiteral("connect"));
    advance(std::chrono::seconds(10));

    EXPECT_FALSE(alerts->titles().contains(reconnectRequired)) << "the alert outlived the sign-out";
    ASSERT_EQ(alerts->ended.size(), 1u);
    EXPECT_EQ(alerts->ended.front().title, reconnectRequired);
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(sdk->callLog().count(QStringLiteral("connect")), dials) << "its answer dialled";
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(u'|').toStdString();
}

TEST_F(SignOutJourneyTest, DecliningTheSignOutKeepsAccountAndTunnel) {
    connectTo(QStringLiteral("DE"), QStringLiteral("Germany"));
    advance(std::chrono::seconds(10));
    app->showPreferences();
    run();
    ASSERT_TRUE(preferencesWindowShown());
    alerts->shown.clear();
    AlertEnvironment::shared().signOut();
    run();
    EXPECT_FALSE(preferencesWindowShown()) << "closed before the question, whatever the answer";
    ASSERT_EQ(alerts->shown.size(), 1u);
    alerts->last().respond(AlertDescription::SecondButton);
    advance(std::chrono::seconds(10));
    EXPECT_TRUE(User().loggedIn());
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    EXPECT_FALSE(keychain->keys().isEmpty());
}

TEST_F(SignOutJourneyTest, AnExpiredRefreshTokenSignsTheUserOut) {
    // A month later, the window closed all the while (nothing on screen
    // runs its timers then), the back end turns the old access token away,
    // and the refresh token has run out too.
    app->mainWindow()->hide();
    run();
    clock->advance(std::chrono::hours(24 * 31));
    backend().expireAccessTokens();
    backend().expireRefreshTokens();
    bool answered = false;
    Networking::shared().get<HttpResponseModel<ProfileResponseModel>>(
        Endpoint::UserInfo1, Networking::Parameters{},
        [&answered](const ApiResult<HttpResponseModel<ProfileResponseModel>>&) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return answered && !User().loggedIn(); })) << "still signed in";
    run();
    expectNothingOfTheAccountLeft();
}

struct RefusalCase {
    const char* name;
    int code;
    std::function<void(SignOutJourneyTest&)> arrange;
    QString iso = QStringLiteral("FR");
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalJourneyTest : public SignOutJourneyTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused connect is never silent: each code the engine answers with puts
// its own alert on screen.
TEST_P(RefusalJourneyTest, EachRefusalShowsItsAlert) {
    const RefusalCase& c = GetParam();
    c.arrange(*this);
    alerts->shown.clear();
    connectTo(c.iso, QStringLiteral("France"));
    advance(std::chrono::seconds(1));
    ASSERT_EQ(alerts->shown.size(), 1u) << alerts->titles().join(u'|').toStdString();
    EngineError error;
    error.code = c.code;
    KeelConnectRequest request;
    const AlertDescription expected =
        ConnectRefusalAlerts(AlertEnvironment::shared(), alerts).alertFor(error, request, AppScreen::Dashboard);
    EXPECT_EQ(alerts->last().title, expected.title);
    EXPECT_EQ(alerts->last().message, expected.message);
}

void connectFrance(SignOutJourneyTest& t) {
    t.connectTo(QStringLiteral("FR"), QStringLiteral("France"));
    t.advance(std::chrono::seconds(10));
}

void connectGermany(SignOutJourneyTest& t) {
    t.connectTo(QStringLiteral("DE"), QStringLiteral("Germany"));
    t.advance(std::chrono::seconds(10));
}

void setStatus(User::Status status) {
    User().setStatus(status);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalJourneyTest,
    ::testing::Values(RefusalCase{"ConnectionOverConnection", -1001, connectGermany},
                      RefusalCase{"SameLocation", -1002, connectFrance},
                      RefusalCase{"NoSubscription", 998, [](SignOutJourneyTest&) { User().setVpnUsername(std::nullopt); }},
                      RefusalCase{"Expired", 701, [](SignOutJourneyTest&) { setStatus(User::Status::Expired); }},
                      RefusalCase{"Disabled", 533, [](SignOutJourneyTest&) { setStatus(User::Status::Disabled); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
