#include "LaunchTime.h"

#include <QDateTime>

namespace {
double g_launchStartTime = 0;
}

void LaunchTime::recordStart() {
    g_launchStartTime = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

double LaunchTime::launchStartTime() {
    return g_launchStartTime;
}
