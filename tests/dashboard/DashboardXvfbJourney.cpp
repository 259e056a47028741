// The dashboard on a virtual X server (not the offscreen platform): the
// disconnected and connected dashboard saved as screenshots
// (<build>/screenshots/dashboard-*-xvfb.png), and the process's CPU time
// over a stretch with the window hidden and one with it shown while
// connected: hidden, the animations and the clock cost nothing.
#include "EngineTest.h"

#include <AlertPresenting.h>
#include <ConnectButtonController.h>
#include <ConnectionStateViewController.h>
#include <KeelVPNStatus.h>
#include <Screenshot.h>
#include <StoredValues.h>
#include <XvfbServer.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <ctime>

using namespace std::chrono_literals;

namespace {

class NoAlerts : public AlertPresenting {
public:
    void present(AlertDescription) override {}
    void dismissAttached() override {}
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the event loop for `span` of real time.
void spin(std::chrono::milliseconds span) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < span.count())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class DashboardXvfbJourney : public EngineTest {
protected:
    DashboardXvfbJourney() {
        setUpKeel();
        StoredValues(*defaults).setCodable<std::shared_ptr<KeelDataFetcher::Server>>(
            countryRow(QStringLiteral("DE"), QStringLiteral("Germany")),
            QString::fromLatin1(AppPreferences::RecommendedServerKey));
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
        d.content.countries.center = &center;
        d.content.countries.clock = &clock;
        d.notify = [](const QString&) {};
        page = std::make_unique<ConnectionStateViewController>(std::move(d));
        page->resize(420, 720);
        page->show();
    }
    ~DashboardXvfbJourney() override { page.reset(); }

    // Moves the manual clock on while the event loop runs in real time, so
    // that the animations (on the manual clock too) are drawn.
    void play(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 50ms) {
            advance(50ms);
            spin(5ms);
        }
    }

    std::unique_ptr<ConnectionStateViewController> page;
};

TEST_F(DashboardXvfbJourney, DisconnectedThenConnectedAndTheCpuOfAHiddenWindow) {
    play(2s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-disconnected-xvfb")).isEmpty());

    page->content()->connectButton()->button()->click();
    for (int i = 0; i < 200 && keel().keelManager().getCurrentVPNStatus() != KeelVPNStatus::Connected; ++i)
        play(100ms);
    ASSERT_EQ(keel().keelManager().getCurrentVPNStatus(), KeelVPNStatus::Connected);
    play(3s);
    ASSERT_FALSE(Screenshot::save(*page, QStringLiteral("dashboard-connected-xvfb")).isEmpty());

    // The same stretch of time, shown and hidden.
    double start = processCpuSeconds();
    play(3s);
    const double shown = processCpuSeconds() - start;
    page->hide();
    spin(200ms);
    start = processCpuSeconds();
    play(3s);
    const double hidden = processCpuSeconds() - start;
    RecordProperty("cpu_shown_ms", int(shown * 1000));
    RecordProperty("cpu_hidden_ms", int(hidden * 1000));
    std::printf("CPU over 3 s connected: shown %.0f ms, hidden %.0f ms\n", shown * 1000, hidden * 1000);
    EXPECT_LT(hidden * 3, shown) << "a hidden dashboard still draws";
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    XvfbServer xvfb;
    QString error;
    if (!xvfb.start(QStringLiteral("1280x800x24"), std::chrono::seconds(20), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qputenv("DISPLAY", xvfb.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir home;
    qputenv("HARBORLINEVPN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
