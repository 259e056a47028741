// Cold start of the application to its first painted window, and its peak
// memory there, against a bare Qt Widgets window built beside it, offscreen
// and on a virtual X server (Xvfb) side by side. Each round starts a fresh
// process with an empty home folder; the bare window and the application
// take turns, and so do the two platforms, so that a busy machine slows all
// alike. The load average is printed before and after, to judge the noise.
//
//   hv_app_start_bench [--rounds N] [--platform both|offscreen|xvfb] [--app PROGRAM] [--bare PROGRAM]
//
// Run it inside scripts/with-session-services so that the application meets
// a session bus of its own.
#include "FirstPaintLaunch.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Samples {
    std::vector<double> milliseconds;
    std::vector<double> peakMiB;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

bool runOnce(const QString& program, const QProcessEnvironment& base, Samples* samples, QString* error) {
    QTemporaryDir home;
    if (!home.isValid()) {
        *error = QStringLiteral("cannot create a temporary home");
        return false;
    }
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("HARBORLINEVPN_HOME"), home.filePath(QStringLiteral("harborline")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    FirstPaintLaunch launch;
    if (!launch.start(program, {}, environment, home.filePath(QStringLiteral("output.log")), error)) {
        return false;
    }
    const std::optional<FirstPaintReport> report = launch.waitForFirstPaint(std::chrono::seconds(60), error);
    launch.stop();
    if (!report) {
        *error = program + QStringLiteral(": ") + *error;
        return false;
    }
    samples->milliseconds.push_back(std::chrono::duration<double, std::milli>(report->elapsed).count());
    samples->peakMiB.push_back(double(report->peakResidentKiB) / 1024.0);
    return true;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// One platform the two programs paint on, with the samples of both.
struct Platform {
    QString name;
    QProcessEnvironment environment;
    Samples bare;
    Samples app;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    int rounds = 10;
    QString platforms = QStringLiteral("both");
    QString appProgram = QStringLiteral(HV_APP_PROGRAM);
    QString bareProgram = QStringLiteral(HV_BARE_WINDOW_PROGRAM);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (option == QLatin1String("--xvfb")) {
            platforms = QStringLiteral("xvfb");
        } else if (option == QLatin1String("--platform") && hasValue &&
                   QStringList{QStringLiteral("both"), QStringLiteral("offscreen"), QStringLiteral("xvfb")}.contains(
                       arguments[i + 1])) {
            platforms = arguments[++i];
        } else if (option == QLatin1String("--rounds") && hasValue) {
            rounds = std::max(1, arguments[++i].toInt());
        } else if (option == QLatin1String("--app") && hasValue) {
            appProgram = arguments[++i];
        } else if (option == QLatin1String("--bare") && hasValue) {
            bareProgram = arguments[++i];
        } else {
            err << "usage: hv_app_start_bench [--rounds N] [--platform both|offscreen|xvfb] [--app PROGRAM] "
                   "[--bare PROGRAM]\n";
            return 2;
        }
    }

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    std::vector<Platform> runs;
    if (platforms != QLatin1String("xvfb")) {
        Platform offscreen{QStringLiteral("offscreen"), base, {}, {}};
        offscreen.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        runs.push_back(std::move(offscreen));
    }
    XvfbServer xvfb;
    QString error;
    if (platforms != QLatin1String("offscreen")) {
        if (!xvfb.start(QStringLiteral("1280x800x24"), std::chrono::seconds(10), &error)) {
            err << error << Qt::endl;
            return 1;
        }
        Platform onXvfb{QStringLiteral("Xvfb"), base, {}, {}};
        onXvfb.environment.insert(QStringLiteral("DISPLAY"), xvfb.display());
        onXvfb.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        runs.push_back(std::move(onXvfb));
    }

    const QString loadBefore = loadAverage();
    for (int round = 0; round < rounds; ++round) {
        for (Platform& platform : runs) {
            if (!runOnce(bareProgram, platform.environment, &platform.bare, &error) ||
                !runOnce(appProgram, platform.environment, &platform.app, &error)) {
                err << platform.name << ": " << error << Qt::endl;
                return 1;
            }
        }
    }

    out << "Cold start to the first painted window, " << rounds << " rounds, bare window and HarborlineVPN in turns\n"
        << "load average before " << loadBefore << ", after " << loadAverage() << "\n\n";
    out << QString::asprintf("%-34s", "");
    for (const Platform& platform : runs)
        out << QString::asprintf("%24s", qPrintable(platform.name));
    out << "\n";
    const auto line = [&](const char* label, const auto& value) {
        out << QString::asprintf("%-34s", label);
        for (const Platform& platform : runs)
            out << QString::asprintf("%24s", qPrintable(value(platform)));
        out << "\n";
    };
    const auto ms = [](double value) { return QString::asprintf("%.1f ms", value); };
    const auto mib = [](double value) { return QString::asprintf("%.1f MiB", value); };
    const auto times = [](double value) { return QString::asprintf("%.2f x", value); };
    line("bare window start median (min)", [&](const Platform& p) {
        return ms(median(p.bare.milliseconds)) + QStringLiteral(" (") + ms(minimum(p.bare.milliseconds)) + ')';
    });
    line("HarborlineVPN start median (min)", [&](const Platform& p) {
        return ms(median(p.app.milliseconds)) + QStringLiteral(" (") + ms(minimum(p.app.milliseconds)) + ')';
    });
    line("start ratio (medians)",
         [&](const Platform& p) { return times(median(p.app.milliseconds) / median(p.bare.milliseconds)); });
    line("bare window peak memory median", [&](const Platform& p) { return mib(median(p.bare.peakMiB)); });
    line("HarborlineVPN peak memory median", [&](const Platform& p) { return mib(median(p.app.peakMiB)); });
    line("peak memory ratio (medians)",
         [&](const Platform& p) { return times(median(p.app.peakMiB) / median(p.bare.peakMiB)); });
    return 0;
}
