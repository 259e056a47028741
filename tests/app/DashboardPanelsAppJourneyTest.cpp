// The dashboard's locations table and connection details in the running
// application: a signed-in user picks a country from the table under the
// tab bar, connects, and sees the connection's details come in.
#include "AppJourney.h"
#include "WaitUntil.h"
#include "PrivateSessionBusCheck.h"

#include <ConnectButtonController.h>
#include <ConnectionComponentsController.h>
#include <ConnectionDetailController.h>
#include <DashboardLocationsTable.h>
#include <KeelVPNStatus.h>
#include <L10n.h>
#include <PreservedPreferences.h>
#include <User.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

class DashboardPanelsAppJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        offerNoUpdate();
        signIn();
        // Past the first sign-in, whose landing page is a random draw
        // between the dashboard and the locations.
        PreservedPreferences(*defaults, User(*defaults)).isFirstLogin();
        ASSERT_TRUE(start());
        ASSERT_TRUE(reachMainPage());
        ASSERT_TRUE(waitForDashboard());
        alerts->shown.clear();
    }
};

TEST_F(DashboardPanelsAppJourneyTest, AUserConnectsFromTheTableAndSeesTheConnectionDetails) {
    ConnectionComponentsController* dashboard = shownDashboard();
    ASSERT_NE(dashboard, nullptr);
    DashboardLocationsTable* table = dashboard->locationsTable();
    ASSERT_TRUE(waitUntil([&] {
        advance(std::chrono::milliseconds(200));
        return table->tableView()->model()->rowCount() > 0;
    })) << "the countries fill the table";
    ASSERT_TRUE(table->isVisible());

    QListView* list = table->tableView();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QString chosen = table->model().currentList().front()->name;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 60, first.center().y()));
    for (int i = 0; i < 50 && vpnStatus() != KeelVPNStatus::Connected; ++i)
        advance(std::chrono::milliseconds(200));
    ASSERT_EQ(vpnStatus(), KeelVPNStatus::Connected) << alerts->titles().join(u'|').toStdString();
    advance(std::chrono::seconds(2));
    EXPECT_EQ(dashboard->titleLabel()->text(), L10n::text("vpn.connected.title"));

    ConnectionDetailController* details = dashboard->connectionDetail();
    EXPECT_TRUE(details->isVisible()) << "the details come in once connected";
    EXPECT_FALSE(details->protocolLabel()->text().isEmpty());
    EXPECT_FALSE(details->location()->ipLabel()->text().isEmpty());
    EXPECT_FALSE(details->location()->nameLabel()->text().isEmpty());
    EXPECT_FALSE(details->dataInLabel()->text().startsWith(QStringLiteral("0 "))) << "traffic arrived";
    EXPECT_FALSE(details->portForwardingLabel()->text().isEmpty());
    EXPECT_FALSE(chosen.isEmpty());

    // The button disconnects.
    dashboard->connectButton()->button()->click();
    for (int i = 0; i < 25 && vpnStatus() != KeelVPNStatus::Disconnected; ++i)
        advance(std::chrono::milliseconds(200));
    advance(std::chrono::seconds(1));
    EXPECT_FALSE(details->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(alerts->shown.empty()) << alerts->titles().join(u'|').toStdString();
}

} // namespace
