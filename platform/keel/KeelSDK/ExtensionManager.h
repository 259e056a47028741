#pragma once

#include "KeelSimulationFaults.h"
#include "KeelSystemExtensionDelegate.h"

#include <Clock.h>
#include <KeelDelivery.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// Activation of the packet-tunnel system extensions.
//
// The simulated system keeps an outcome per extension identifier (by default
// status 1, activated). activate() reports that outcome to the
// system-extension delegate after the activation delay; a tunnel whose
// extension's outcome is not 1 cannot be dialled.
class ExtensionManager {
public:
    using Outcome = KeelSimulationFaults::ExtensionOutcome;

    explicit ExtensionManager(Clock& clock = Clock::defaultClock(),
                              KeelDeliver deliver = KeelDelivery::mainQueue(),
                              std::chrono::milliseconds activationDelay = std::chrono::milliseconds(500));
    ~ExtensionManager();
    ExtensionManager(const ExtensionManager&) = delete;
    ExtensionManager& operator=(const ExtensionManager&) = delete;

    // The process's manager; tests may replace it.
    static std::shared_ptr<ExtensionManager> shared();
    static void setShared(std::shared_ptr<ExtensionManager> manager);

    // The identifiers activate() with no name covers (set by the SDK's
    // configuration); empty ones are skipped.
    void setIdentifiers(const QString& openVpnIdentifier, const QString& wireGuardIdentifier);
    // Replaces the delegate (none: results are dropped).
    void setDelegate(std::shared_ptr<KeelSystemExtensionDelegate> delegate);

    // Activates the named extension, or every configured one when no name
    // (or an empty one) is given.
    void activate(const std::optional<QString>& systemExtensionName = std::nullopt);

    bool isReady(const QString& identifier) const;
    Outcome outcome(const QString& identifier) const;
    void setOutcome(const QString& identifier, Outcome outcome);

private:
    struct State;
    std::shared_ptr<State> state_;
    Clock& clock_;
    KeelDeliver deliver_;
    std::chrono::milliseconds activationDelay_;
};
