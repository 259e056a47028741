// The one sign-out flow: at once without a tunnel; with one, a question, and
// after "yes" the wipe only once the tunnel is down and the kill switch
// released. The wipe leaves no token, password or identity behind.
#include "ShellFixture.h"

#include <DemoAccounts.h>
#include <KeelAlertEngine.h>
#include <L10n.h>
#include <ProfileResponseModel.h>

#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Everything a signed-in session leaves in the stores.
struct Leftovers {
    std::optional<QString> accessToken, refreshToken, vpnPassword, firestoreToken;
    QStringList identityKeys;
};

Leftovers leftovers(ShellFixture& f) {
    Leftovers found;
    const Keychain tokens(QStringLiteral("AppPreferences"), f.keychain);
    found.accessToken = tokens.get(QStringLiteral("oem-at"));
    found.refreshToken = tokens.get(QStringLiteral("oem-rt"));
    found.vpnPassword = f.user().vpnPassword();
    found.firestoreToken = f.user().firestoreToken();
    for (const QString& key : f.defaults->keys()) {
        const QString value = f.defaults->object(key).toString();
        if (key.startsWith(QLatin1String("oem")) || value == QLatin1String(DemoAccounts::Email) ||
            value == QLatin1String(DemoAccounts::Uuid) || value == QLatin1String(DemoAccounts::VpnUsername)) {
            found.identityKeys.append(key);
        }
    }
    return found;
}

void expectWiped(ShellFixture& f) {
    const Leftovers left = leftovers(f);
    EXPECT_FALSE(left.accessToken);
    EXPECT_FALSE(left.refreshToken);
    EXPECT_FALSE(left.vpnPassword);
    EXPECT_FALSE(left.firestoreToken);
    EXPECT_TRUE(left.identityKeys.isEmpty()) << left.identityKeys.join(", ").toStdString();
    EXPECT_FALSE(f.user().loggedIn());
    EXPECT_TRUE(f.tokens->iws_accessToken.isEmpty());
}

class SignOutFlowTest : public ShellFixture {
public:
    void SetUp() override {
        setUpKeel();
        signInDemo();
        user().setFirestoreToken(QStringLiteral("firestore-secret"));
    }

    std::shared_ptr<SignOutFlow> flow(QWidget* mainWindow = nullptr) {
        SignOutFlow::Environment environment = signOutEnvironment();
        environment.closePreferencesWindows = [this] { ++preferencesClosed; };
        if (mainWindow)
            environment.mainWindow = [mainWindow] { return mainWindow; };
        environment.removeDeliveredNotifications = [this] { ++notificationsRemoved; };
        return std::make_shared<SignOutFlow>(std::make_shared<KeelAlertEngine>(keel()), user(),
                                             ErrorSender(reports), eventTracker(), oauth, environment);
    }

    int preferencesClosed = 0;
    int notificationsRemoved = 0;
    std::vector<bool> outcomes;
    SignOutFlow::Completion record() {
        return [this](bool signedOut) { outcomes.push_back(signedOut); };
    }
};

} // namespace

TEST_F(SignOutFlowTest, WithoutATunnelSignsOutAtOnce) {
    flow()->logoutAskingIfConnected(record());
    EXPECT_TRUE(presenter->shown.empty()) << "no question";
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(preferencesClosed, 1);
    EXPECT_EQ(notificationsRemoved, 1);
    expectWiped(*this);
}

TEST_F(SignOutFlowTest, WhileConnectedTheUserIsAskedAndMayStay) {
    connectTunnel(countryRow("DE", "Germany"));
    flow()->logoutAskingIfConnected(record());
    ASSERT_EQ(presenter->shown.size(), 1u);
    const AlertDescription& question = presenter->shown.back();
    EXPECT_EQ(question.title, L10n::text("logout.connected.alert.title"));
    EXPECT_EQ(question.buttons, (QStringList{L10n::text("logout.connected.alert.primary.button"),
                                              L10n::text("logout.connected.alert.secondary.button")}));
    EXPECT_EQ(preferencesClosed, 1) << "closed before the question";

    question.respond(AlertDescription::SecondButton);
    advance(2s);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(user().vpnPassword(), QString::fromLatin1(DemoAccounts::VpnPassword));
    EXPECT_FALSE(tokens->iws_accessToken.isEmpty());
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 3) << "the tunnel stays up";
}

TEST_F(SignOutFlowTest, YesWipesOnlyOnceTheTunnelIsDownAndTheKillSwitchReleased) {
    preservedPreferences().setEnableIKS(true);
    connectTunnel(countryRow("DE", "Germany"));
    advance(2s); // the kill switch goes on
    tokens->lastVPNStateConnected = true;
    flow()->logoutAskingIfConnected(record());
    ASSERT_EQ(presenter->shown.size(), 1u);
    helper->requests.clear();

    presenter->shown.back().respond(AlertDescription::FirstButton);
    EXPECT_FALSE(tokens->lastVPNStateConnected);
    EXPECT_TRUE(user().loggedIn()) << "nothing is wiped while the tunnel is up";
    EXPECT_TRUE(outcomes.empty());

    for (int i = 0; i < 4; ++i)
        advance(500ms);
    EXPECT_EQ(sdk->getCurrentVPNStatus(), 1);
    EXPECT_FALSE(helper->requests.empty()) << "the kill switch was released";
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    expectWiped(*this);
}

TEST_F(SignOutFlowTest, AnExpiredRefreshTokenSignsTheUserOut) {
    AuthObject record;
    record.accessToken = tokens->iws_accessToken;
    record.refreshToken = tokens->iws_refreshToken;
    record.accessTokenExpiry = 60;
    record.refreshTokenExpiry = 120;
    tokens->save(record, false);
    SignOutFlow::signOutWhenSessionExpires(*client, [this] { return flow(); });
    clock.advance(10min);
    backend->expireAccessTokens();

    bool answered = false;
    client->get<ProfileResponseModel>(Endpoint::Profile, std::nullopt,
                                      [&answered](const ApiResult<ProfileResponseModel>&) { answered = true; });
    ASSERT_TRUE(waitFor([&answered] { return answered; }));
    expectWiped(*this);
    EXPECT_EQ(backend->renewalCount(), 0) << "a refresh token that ran out is not sent";
}

// The alerts of the main window outlived a sign-out and acted for an
// account that was gone; a user who stays keeps them.
TEST_F(SignOutFlowTest, TheWipeEndsTheAlertsOfTheMainWindow) {
    struct Case {
        const char* name;
        bool connected;
        int answer; // to the question while connected
        bool ended;
    };
    const Case cases[] = {
        {"without a tunnel", false, 0, true},
        {"connected, the user stays", true, AlertDescription::SecondButton, false},
        {"connected, the user signs out", true, AlertDescription::FirstButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInDemo();
        if (c.connected && sdk->getCurrentVPNStatus() != 3)
            connectTunnel(countryRow("DE", "Germany"));
        presenter->shown.clear();
        presenter->dismissedFrom.clear();
        QWidget mainWindow;
        flow(&mainWindow)->logoutAskingIfConnected(record());
        if (c.connected) {
            ASSERT_EQ(presenter->shown.size(), 1u);
            EXPECT_TRUE(presenter->dismissedFrom.empty()) << "ended before the answer";
            presenter->shown.back().respond(c.answer);
            for (int i = 0; i < 4; ++i)
                advance(500ms);
        }
        EXPECT_EQ(presenter->dismissedFrom,
                  c.ended ? std::vector<QWidget*>{&mainWindow} : std::vector<QWidget*>{});
        EXPECT_EQ(user().loggedIn(), !c.ended);
    }
}
