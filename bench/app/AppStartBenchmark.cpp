// Cold start of the application to its first painted window, and its peak
// memory there, against a bare Qt Widgets window built beside it. Each round
// starts a fresh process with an empty home folder; the two programs take
// turns so that a busy machine slows both alike.
//
//   hv_app_start_bench [--rounds N] [--xvfb] [--app PROGRAM] [--bare PROGRAM]
//
// Without --xvfb the programs paint on the Qt platform of the environment
// (offscreen when there is no display). Run it inside
// scripts/with-session-services so that the application meets a session bus
// of its own.
#include "FirstPaintLaunch.h"
#include "XvfbServer.h"

#include <QCoreApplication>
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    int rounds = 10;
    bool useXvfb = false;
    QString appProgram = QStringLiteral(HV_APP_PROGRAM);
    QString bareProgram = QStringLiteral(HV_BARE_WINDOW_PROGRAM);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (option == QLatin1String("--xvfb")) {
            useXvfb = true;
        } else if (option == QLatin1String("--rounds") && hasValue) {
            rounds = std::max(1, arguments[++i].toInt());
        } else if (option == QLatin1String("--app") && hasValue) {
            appProgram = arguments[++i];
        } else if (option == QLatin1String("--bare") && hasValue) {
            bareProgram = arguments[++i];
        } else {
            err << "usage: hv_app_start_bench [--rounds N] [--xvfb] [--app PROGRAM] [--bare PROGRAM]\n";
            return 2;
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    XvfbServer xvfb;
    QString error;
    if (useXvfb) {
        if (!xvfb.start(QStringLiteral("1280x800x24"), std::chrono::seconds(10), &error)) {
            err << error << Qt::endl;
            return 1;
        }
        environment.insert(QStringLiteral("DISPLAY"), xvfb.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    } else if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) &&
               !environment.contains(QStringLiteral("DISPLAY")) &&
               !environment.contains(QStringLiteral("WAYLAND_DISPLAY"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    Samples appSamples;
    Samples bareSamples;
    for (int round = 0; round < rounds; ++round) {
        if (!runOnce(bareProgram, environment, &bareSamples, &error) ||
            !runOnce(appProgram, environment, &appSamples, &error)) {
            err << error << Qt::endl;
            return 1;
        }
    }

    const auto row = [&](const char* name, const Samples& s) {
        out << QString::asprintf("%-14s start median %8.1f ms  min %8.1f ms   peak memory median %7.1f MiB\n", name,
                                 median(s.milliseconds), minimum(s.milliseconds), median(s.peakMiB));
    };
    out << "Cold start to the first painted window, " << rounds << " rounds, platform "
        << environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(default)")) << "\n";
    row("bare window", bareSamples);
    row("HarborlineVPN", appSamples);
    out << QString::asprintf("ratio          start median %8.2f x               peak memory median %7.2f x\n",
                             median(appSamples.milliseconds) / median(bareSamples.milliseconds),
                             median(appSamples.peakMiB) / median(bareSamples.peakMiB));
    return 0;
}
