// The dashboard on a virtual X server (not the offscreen platform): the
// disconnected and connected dashboard saved as screenshots
// (<build>/screenshots/dashboard-*-xvfb.png), and the process's CPU time
// over a stretch with the window hidden and one with it shown while
// connected: hidden, the animations and the clock cost nothing. Also the
// rating view that opens on a new connection and the sheet of reasons
// (dashboard-feedback-xvfb.png, rating-sheet-xvfb.png).
#include "DashboardJourney.h"
#include "SdkTimeRealTimers.h"

#include <ConnectButtonController.h>
#include <ConnectionComponentsController.h>
#include <ConnectionRating.h>
#include <ConnectionStateViewController.h>
#include <DashboardFeedbackController.h>
#include <FeedbackContainerController.h>
#include <KeelVPNStatus.h>
#include <LocationLineButton.h>
#include <NotificationBarController.h>
#include <Screenshot.h>

#include <QApplication>
#include <QAbstractButton>
#include <QPushButton>

#include <ctime>

using namespace std::chrono_literals;

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class DashboardXvfbJourney : public DashboardJourney {
protected:
    DashboardXvfbJourney() {
        pageClock = &dashboardClock;
        // With the notifications entry, which the star sits beside.
        withNotificationsEntry = true;
        page = make();
        page->show();
    }
    ~DashboardXvfbJourney() override { page.reset(); }

    SdkTimeRealTimers dashboardClock{clock};
};

TEST_F(DashboardXvfbJourney, DisconnectedThenConnectedAndTheCpuOfAHiddenWindow) {
    play(2s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-disconnected-xvfb")).isEmpty());
    page->content()->connectButton()->button()->click();
    play(300ms);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-connecting-xvfb")).isEmpty());
    for (int i = 0; i < 200 && keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i)
        play(100ms);
    ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connected);
    play(3s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-connected-xvfb")).isEmpty());

    // Ten seconds shown, then ten hidden, with only the event loop running.
    double start = processCpuSeconds();
    spin(10s);
    const double shown = processCpuSeconds() - start;
    page->hide();
    spin(200ms);
    start = processCpuSeconds();
    spin(10s);
    const double hidden = processCpuSeconds() - start;
    RecordProperty("cpu_shown_ms", int(shown * 1000));
    RecordProperty("cpu_hidden_ms", int(hidden * 1000));
    std::printf("CPU over 10 s connected: shown %.0f ms, hidden %.0f ms\n", shown * 1000, hidden * 1000);
    EXPECT_LT(hidden * 10, shown) << "a hidden dashboard still draws";
    EXPECT_LT(hidden, 0.25) << "a hidden dashboard still costs CPU";
}

TEST_F(DashboardXvfbJourney, TheRatingViewAndTheSheetOfReasons) {
    // The page as the main window holds it: 400 x 600 less the menu strip.
    const QSize windowPage(400, 560);
    page = make(windowPage);
    page->show();
    play(1s);
    page->content()->connectButton()->button()->click();
    for (int i = 0; i < 200 && keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i)
        play(100ms);
    ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connected);
    play(2s);
    DashboardFeedbackController* view = page->content()->feedbackContainer()->showingController();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-feedback-xvfb")).isEmpty());
    // The view covered the location line: it opens in a room of its own,
    // clear of the line and of the button.
    ConnectionComponentsController* dashboard = page->content();
    const auto inPage = [dashboard](const QWidget* widget) {
        return QRect(widget->mapTo(dashboard, QPoint(0, 0)), widget->size());
    };
    EXPECT_FALSE(inPage(view).intersects(inPage(dashboard->locationLine())));
    EXPECT_FALSE(inPage(view).intersects(inPage(dashboard->connectButton()->button())));
    EXPECT_TRUE(dashboard->rect().contains(inPage(view)));
    // With the connection details in as well, everything still fits the
    // window: the button's status under the button, the details under both.
    if (!dashboard->isDetailPresented())
        dashboard->presentDetail();
    play(1s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-feedback-details-xvfb")).isEmpty());
    EXPECT_EQ(page->size(), windowPage) << "the page grew out of the window";
    const QRect button = inPage(dashboard->connectButton()->button());
    const QRect status = inPage(dashboard->connectButton()->statusLabel());
    EXPECT_FALSE(inPage(view).intersects(button));
    EXPECT_FALSE(status.intersects(button)) << "the status is drawn over the button";
    EXPECT_GT(inPage(dashboard->connectionDetail()).top(), status.bottom()) << "the details cover the status";
    // The star closes the view and opens it again.
    FeedbackContainerController* star = page->content()->feedbackContainer();
    star->feedbackButton()->click();
    play(1s);
    ASSERT_EQ(star->showingController(), nullptr);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-feedback-star-xvfb")).isEmpty());
    star->feedbackButton()->click();
    play(1s);
    view = star->showingController();
    ASSERT_NE(view, nullptr);

    view->thumbsDownButton()->click();
    ConnectionRating* sheet = view->ratingSheet();
    ASSERT_NE(sheet, nullptr);
    play(500ms);
    ASSERT_FALSE(sheet->options().isEmpty());
    sheet->options().at(2)->click();
    sheet->submitButton()->click();
    play(300ms);
    ASSERT_FALSE(Screenshot::save(*sheet, QStringLiteral("rating-sheet-xvfb")).isEmpty());
    sheet->cancelButton()->click();
    play(1s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-feedback-thanks-xvfb")).isEmpty());
}

TEST_F(DashboardXvfbJourney, TheNotificationBarOnTheDashboard) {
    play(1s);
    NotificationBarMessage message;
    message.id = QStringLiteral("SubscriptionEnding");
    message.title = QStringLiteral("Your subscription ends in 3 days.");
    message.message = QStringLiteral("Renew to keep every location.");
    message.primaryButtonTitle = QStringLiteral("Renew");
    message.color = NotificationBarMessage::Color::Red;
    center.post(QStringLiteral("ShowNotification"), message);
    play(300ms);
    ASSERT_TRUE(page->content()->notificationBar()->isVisible());
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-bar-xvfb")).isEmpty());
}

} // namespace
