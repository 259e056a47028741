// The dashboard in the running application: a signed-in user lands on it
// after start-up, connects with its button and disconnects again.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"

#include <AppPreferences.h>
#include <User.h>
#include <UserAuthentication.h>
#include <BundleInfo.h>

#include <ConnectButtonController.h>
#include <ConnectionComponentsController.h>
#include <KeelVPNStatus.h>
#include <L10n.h>

#include <QLabel>
#include <TabButton.h>
#include <QPushButton>

namespace {

class DashboardAppJourneyTest : public AppJourney {
public:
    void SetUp() override {
        startWith(std::nullopt);
    }

    void startWith(std::optional<FirebaseOptions> project) {
        firebase = std::move(project);
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        signIn();
        ASSERT_TRUE(start());
        // The splash, then the sign-in page's loading phase, which resumes
        // the stored session and opens the main page on the dashboard.
        ASSERT_TRUE(reachMainPage());
        ASSERT_TRUE(waitForDashboard());
        alerts->shown.clear();
    }
};

TEST_F(DashboardAppJourneyTest, ASignedInUserConnectsAndDisconnectsFromTheDashboard) {
    ConnectionComponentsController* dashboard = shownDashboard();
    ASSERT_NE(dashboard, nullptr) << "the dashboard is the page after start-up";
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));

    // The first click may only fetch the recommended location; the next
    // one connects to it.
    for (int attempt = 0; attempt < 3 && vpnStatus() != KeelVPNStatus::Connected; ++attempt) {
        dashboard->connectButton()->button()->click();
        advance(std::chrono::seconds(10));
    }
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected);
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.connected.title"));
    // The connected time shows once: the details that slid up carry it, and
    // the dashboard's own clock gives way meanwhile.
    EXPECT_FALSE(dashboard->clockLabel()->isVisible());
    EXPECT_FALSE(dashboard->locationLabel()->text().isEmpty());

    dashboard->connectButton()->button()->click();
    advance(std::chrono::seconds(5));
    EXPECT_EQ(vpnStatus(), KeelVPNStatus::Disconnected);
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.disconnected.title"));
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(u'|').toStdString();
}

// The notification centre's entry leads to the account's cards; a build
// without a Firebase project has none to show, and so no entry.
class DashboardWithoutFirebaseJourneyTest : public DashboardAppJourneyTest {
public:
    void SetUp() override { startWith(FirebaseOptions()); }
};

TEST_F(DashboardAppJourneyTest, TheNotificationCentreEntryIsOfferedWithAFirebaseProject) {
    ConnectionComponentsController* dashboard = shownDashboard();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->notificationsButton()->isVisible());
}

TEST_F(DashboardWithoutFirebaseJourneyTest, NoNotificationCentreEntryWithoutAFirebaseProject) {
    ConnectionComponentsController* dashboard = shownDashboard();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_FALSE(dashboard->notificationsButton()->isVisible());
}

} // namespace
