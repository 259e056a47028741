#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

// The timings and switches of the simulated SDK.
struct KeelSimulationOptions {
    std::chrono::milliseconds connectDelay{1200};         // dial to connected
    std::chrono::milliseconds disconnectDelay{400};       // disconnecting to disconnected
    std::chrono::milliseconds cancelDelay{100};           // cancel to disconnected
    std::chrono::milliseconds answerDelay{200};           // lists, locations, latency ordering
    std::chrono::milliseconds trafficInterval{1000};      // traffic callbacks while connected
    std::chrono::milliseconds activationDelay{500};       // system-extension activation
    std::chrono::milliseconds extensionStopTimeout{3000}; // an extension process that does not stop is killed
    quint64 trafficBytesInPerTick = 3000;
    quint64 trafficBytesOutPerTick = 1000;
    // Moves latencies by a deterministic amount per data centre; none keeps
    // the inventory's base latencies exactly.
    std::optional<quint64> latencySeed;
    // The packet-tunnel extension program that runs the OpenVPN and
    // WireGuard tunnels. Empty: those tunnels are simulated in-process.
    QString extensionProgram;
    // Where app-group folders live; empty for the default (see KeelAppGroup).
    QString appGroupRoot;

    // The defaults, with "HV_KEEL_EXTENSION_PROGRAM" and
    // "HV_KEEL_LATENCY_SEED" (a decimal number) from the environment.
    static KeelSimulationOptions fromEnvironment();
};
