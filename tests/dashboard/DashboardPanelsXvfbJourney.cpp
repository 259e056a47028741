// The dashboard at the size the main window gives it, on a virtual X server,
// in the light and the dark palette: disconnected with the tab bar and the
// locations table, and connected with the connection details in
// (<build>/screenshots/dashboard-panels-*-xvfb.png).
#include "EngineTest.h"

#include <AlertPresenting.h>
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
#include <StoredValues.h>
#include <Theme.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class NoAlerts : public AlertPresenting {
public:
    void present(AlertDescription) override {}
    void dismissAttached() override {}
};

void spin(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

class DashboardPanelsXvfbJourney : public EngineTest {
protected:
    DashboardPanelsXvfbJourney() {
        setUpKeel();
        user().setUserNotMigratedToFA(false);
        StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
            countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
            QString::fromLatin1(AppPreferences::RecommendedServerKey));
        const auto builtIn = builtInDedicatedRow();
        user().setDedicatedIPDetail(DedicatedIPDetail{builtIn->ip, QStringLiteral("DE"), *builtIn->hosts});
    }

    std::unique_ptr<ConnectionStateViewController> make() {
        ConnectionStateViewController::Dependencies d;
        DashboardModel::Dependencies& m = d.content.model;
        m.makeKeel = [this] { return keel(); };
        m.center = &center;
        m.clock = &clock;
        m.preference = [this] { return preservedPreferences(); };
        m.appPreferences = [this] { return appPreferences(); };
        m.eventTracker.emplace(eventTracker());
        m.firewallEnabled = [](std::function<void(bool)> answer) { answer(false); };
        d.content.alerts = std::make_shared<NoAlerts>();
        d.content.checkUserCanConnect = [] { return true; };
        d.content.countries.keelDataFetcher = fetcher();
        d.content.countries.preference = [this] { return preservedPreferences(); };
        d.content.countries.user = [this] { return user(); };
        d.content.countries.center = &center;
        d.content.countries.clock = &clock;
        d.content.countries.connector.makeKeel = [this] { return keel(); };
        d.content.portForwarding = [](const QVariantMap&, ConnectionDetailModel::PortForwardingCompletion done) {
            PortForwardingResponseModel reply;
            reply.enabledPorts = QStringLiteral("8080, 9090");
            reply.expiryDate = QStringLiteral("2030-01-01");
            done(ApiResult<PortForwardingResponseModel>::success(reply));
        };
        d.notify = [](const QString&) {};
        auto page = std::make_unique<ConnectionStateViewController>(std::move(d));
        // The main window's content below its top bar.
        page->resize(400, 545);
        return page;
    }

    // The manual clock moves on while the event loop runs in real time.
    void play(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 50ms) {
            advance(50ms);
            spin(10ms);
        }
    }
};

TEST_F(DashboardPanelsXvfbJourney, TheTableAndTheDetailsInLightAndDark) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        ASSERT_EQ(Theme::isDark(), dark);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        auto page = make();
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

        keel().keelManager().disconnectVPN();
        play(3s);

        // A failed connection: the disconnected look with the failure bar.
        KeelConnectionInfo failed;
        failed.state = KeelConnectionState::UnableToConnect;
        AppError error;
        error.code = 5001;
        error.title = QStringLiteral("Connection failed");
        error.message = QStringLiteral("Try another protocol.");
        error.primaryCta = QStringLiteral("Troubleshoot");
        failed.error = error;
        center.post(QString::fromLatin1(Keel::VPNStateNotification), failed);
        play(1s);
        ASSERT_TRUE(dashboard->notificationBar()->isVisible());
        ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-panels-failed-%1-xvfb").arg(look)).isEmpty());
        page.reset();
    }
}

} // namespace
