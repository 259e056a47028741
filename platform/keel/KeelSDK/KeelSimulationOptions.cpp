#include "KeelSimulationOptions.h"

#include <KeelLogging.h>

KeelSimulationOptions KeelSimulationOptions::fromEnvironment() {
    KeelSimulationOptions options;
    options.extensionProgram = qEnvironmentVariable("HV_KEEL_EXTENSION_PROGRAM");
    const QString seed = qEnvironmentVariable("HV_KEEL_LATENCY_SEED");
    if (!seed.isEmpty()) {
        bool ok = false;
        const quint64 value = seed.toULongLong(&ok);
        if (ok) {
            options.latencySeed = value;
        } else {
            qCWarning(lcKeel) << "HV_KEEL_LATENCY_SEED is not a number; latencies stay unseeded";
        }
    }
    return options;
}
