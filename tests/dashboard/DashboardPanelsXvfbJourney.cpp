// The dashboard at the size the main window gives it, on a virtual X server,
// in the light and the dark palette: disconnected with the tab bar and the
// locations table, and connected with the connection details in
// (<build>/screenshots/dashboard-panels-*-xvfb.png).
#include "DashboardJourney.h"

#include <AppPalette.h>
#include <ConnectButtonController.h>
#include <ConnectionBottomController.h>
#include <ConnectionComponentsController.h>
#include <ConnectionDetailController.h>
#include <ConnectionStateViewController.h>
#include <DashboardLocationsTable.h>
#include <KeelVPNStatus.h>
#include <NotificationBarController.h>
#include <Screenshot.h>
#include <Theme.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class DashboardPanelsXvfbJourney : public DashboardJourney {
protected:
    // The main window's content below its menu strip: 400 x 600 less 40.
    static constexpr QSize ContentSize{400, 560};

    DashboardPanelsXvfbJourney() {
        user().setUserNotMigratedToFA(false);
        const auto builtIn = builtInDedicatedRow();
        user().setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
        PortForwardingResponseModel reply;
        reply.enabledPorts = QStringLiteral("8080, 9090");
        reply.expiryDate = QStringLiteral("2030-01-01");
        portForwardingReply = ApiResult<PortForwardingResponseModel>::success(reply);
        realTimePerStep = 10ms;
        // With the notifications entry, as the program has it when it can
        // receive notifications.
        withNotificationsEntry = true;
    }
};

TEST_F(DashboardPanelsXvfbJourney, TheTableAndTheDetailsInLightAndDark) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        ASSERT_EQ(Theme::isDark(), dark);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        page = make(ContentSize);
        page->show();
        play(1500ms);
        ConnectionComponentsController* dashboard = page->content();
        QListView* list = dashboard->locationsTable()->tableView();
        ASSERT_GT(list->model()->rowCount(), 0);
        // Disconnected, the card panel below the button gives its room to
        // the table: at the window's size four rows show at once.
        EXPECT_FALSE(dashboard->bottomPanel()->isVisible());
        EXPECT_GE(list->viewport()->height(), 4 * list->sizeHintForRow(0));
        ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-panels-disconnected-%1-xvfb").arg(look)).isEmpty());
        // The subtitle reads on either palette: a contrast of at least 4.5:1
        // against the page.
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double text = luminance(dashboard->subtitleLabel()->palette().color(QPalette::WindowText));
        const double ground = luminance(dashboard->palette().color(QPalette::Window));
        EXPECT_GE((std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05), 4.5);

        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 60, first.center().y()));
        play(300ms);
        ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connecting);
        ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-panels-connecting-%1-xvfb").arg(look)).isEmpty());
        for (int i = 0; i < 100 && keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i)
            play(100ms);
        ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connected);
        play(3s);
        ASSERT_TRUE(dashboard->connectionDetail()->isVisible());
        ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-panels-connected-%1-xvfb").arg(look)).isEmpty());
        // The card covers the info card it repeats, and keeps inside the page.
        EXPECT_LE(dashboard->connectionDetail()->geometry().top(), dashboard->infoCard()->geometry().top());
        EXPECT_GT(dashboard->connectionDetail()->geometry().top(), dashboard->connectButton()->geometry().bottom());
        EXPECT_EQ(dashboard->connectionDetail()->geometry().bottom(), dashboard->rect().bottom());

        // Hidden and shown again, they cover the lower part as before.
        dashboard->connectionDetail()->closeButton()->click();
        play(1s);
        ASSERT_FALSE(dashboard->connectionDetail()->isVisible());
        ASSERT_FALSE(
            Screenshot::save(*page, QStringLiteral("dashboard-panels-details-hidden-%1-xvfb").arg(look)).isEmpty());
        dashboard->infoCardArrowButton()->click();
        play(1s);
        EXPECT_GT(dashboard->connectionDetail()->geometry().top(), dashboard->connectButton()->geometry().bottom());
        EXPECT_EQ(dashboard->connectionDetail()->geometry().bottom(), dashboard->rect().bottom());

        keel().keelManager().disconnectVPN();
        play(3s);

        // A failed connection: the disconnected look with the failure bar.
        center.post(QString::fromLatin1(Keel::VPNStateNotification), failedConnection());
        play(1s);
        ASSERT_TRUE(dashboard->notificationBar()->isVisible());
        ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-panels-failed-%1-xvfb").arg(look)).isEmpty());
        // With the bar the page still fits the window: nothing at its bottom
        // is cut.
        EXPECT_LE(page->minimumSizeHint().height(), page->height());
        EXPECT_LE(dashboard->minimumSizeHint().height(), dashboard->height());
        page.reset();
    }
}

} // namespace
