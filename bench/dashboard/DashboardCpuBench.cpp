// The CPU a shown dashboard costs, side by side with a yardstick, in one
// process on a virtual X server of its own: (a) a bare Qt window that
// repaints one 120×120 widget at 30 frames a second, (b) the dashboard
// shown, connected and idle (the rating prompt out), (c) the dashboard
// minimised and (d) hidden, and signed out: (e) a window never shown that
// holds the onboarding carousel with a dashboard built behind it, as the
// program starts hidden, and (f) that window shown on the carousel. Each reading is the process's user and system
// time over a stretch of real time with only the event loop running; the
// rounds take turns so that a busy machine slows all alike, and the medians
// are printed in milliseconds of CPU per second.
//
//   hv_dashboard_cpu_bench [--seconds N] [--rounds N]
//
// Run it inside scripts/with-session-services, in a release build.
#include "DashboardJourney.h"
#include "SdkTimeRealTimers.h"
#include "XvfbServer.h"

#include <ConnectButtonController.h>
#include <ConnectionComponentsController.h>
#include <OnboardingCarouselView.h>
#include <KeelVPNStatus.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The dashboard's world outside a test run.
class DashboardWorld final : public DashboardJourney {
    void TestBody() override {}
};

// One 120×120 widget redrawn thirty times a second: a disc whose shade
// moves on each frame.
class Pulse : public QWidget {
public:
    explicit Pulse(QWidget* parent) : QWidget(parent) {
        setFixedSize(120, 120);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(33);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_frame = (m_frame + 1) % 90;
            update();
        });
    }
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(200, 80 + m_frame, 230));
        painter.drawEllipse(rect().adjusted(10, 10, -10, -10));
    }

private:
    QTimer m_timer;
    int m_frame = 0;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Milliseconds of CPU per second of real time over `span`.
double measure(std::chrono::seconds span) {
    DashboardJourney::spin(1s); // let the window settle first
    const double start = cpuSeconds();
    DashboardJourney::spin(span);
    return (cpuSeconds() - start) * 1000.0 / double(span.count());
}

// The start-up window signed out: the onboarding carousel in front, the
// dashboard built behind it and never shown.
std::unique_ptr<QStackedWidget> signedOutWindow(DashboardJourney& world) {
    auto window = std::make_unique<QStackedWidget>();
    window->setWindowTitle(QStringLiteral("Signed out"));
    window->resize(DashboardJourney::PageSize);
    window->addWidget(new OnboardingCarouselView);
    window->addWidget(world.make().release());
    window->setCurrentIndex(0);
    return window;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv) {
    XvfbServer xvfb;
    if (!xvfb.startForThisProcess())
        return 1;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("HARBORLINEVPN_HOME", home.path().toUtf8());
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);

    int seconds = 10;
    int rounds = 3;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--seconds"))
            seconds = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--rounds"))
            rounds = std::max(1, arguments[i + 1].toInt());
    }

    DashboardWorld world;
    SdkTimeRealTimers dashboardClock(world.clock, SdkTimeRealTimers::WallClock::RunsOn);
    world.pageClock = &dashboardClock;
    world.page = world.make();
    world.page->show();
    world.play(1s);
    world.page->content()->connectButton()->button()->click();
    for (int i = 0; i < 200 && world.status() != KeelVPNStatus::Connected; ++i)
        world.play(100ms);
    if (world.status() != KeelVPNStatus::Connected) {
        std::fprintf(stderr, "the simulated tunnel did not come up\n");
        return 1;
    }
    world.play(3s);

    QWidget bare;
    bare.setWindowTitle(QStringLiteral("Bare window"));
    bare.resize(DashboardJourney::PageSize);
    new Pulse(&bare);

    std::vector<double> reference, shown, minimised, hidden, neverShown, signedOut;
    const std::chrono::seconds span(seconds);
    for (int round = 0; round < rounds; ++round) {
        world.page->hide();
        bare.show();
        reference.push_back(measure(span));
        bare.hide();

        world.page->show();
        shown.push_back(measure(span));
        world.page->showMinimized();
        minimised.push_back(measure(span));
        world.page->showNormal();
        world.page->hide();
        hidden.push_back(measure(span));

        const std::unique_ptr<QStackedWidget> start = signedOutWindow(world);
        neverShown.push_back(measure(span));
        start->show();
        signedOut.push_back(measure(span));
        start->hide();
        std::printf("round %d: bare %.1f, shown %.1f, minimised %.1f, hidden %.1f, signed out never shown %.1f, "
                    "signed out shown %.1f ms/s\n",
                    round + 1, reference.back(), shown.back(), minimised.back(), hidden.back(), neverShown.back(),
                    signedOut.back());
        std::fflush(stdout);
    }

    const double a = median(reference);
    const double b = median(shown);
    std::printf("CPU per second of real time, median of %d rounds of %d s (ms of CPU per s):\n", rounds,
                seconds);
    std::printf("  (a) bare window, one 120x120 widget at 30 fps  %7.1f\n", a);
    std::printf("  (b) dashboard shown, connected, idle          %7.1f  (%.2f x (a))\n", b, b / a);
    std::printf("  (c) dashboard minimised                       %7.1f\n", median(minimised));
    std::printf("  (d) dashboard hidden                          %7.1f\n", median(hidden));
    std::printf("  (e) signed out, window never shown            %7.1f\n", median(neverShown));
    std::printf("  (f) signed out, onboarding shown              %7.1f\n", median(signedOut));
    world.page.reset();
    return 0;
}
