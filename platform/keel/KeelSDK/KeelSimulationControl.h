#pragma once

#include "ExtensionManager.h"
#include "KeelCredential.h"
#include "KeelSimulationFaults.h"

#include <KeelErrorCode.h>
#include <KeelLocation.h>

#include <QHash>
#include <QList>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Scripts the simulated SDK: failures to produce, the accounts the service
// accepts, the recommended location and the extensions' activation outcomes.
// Thread-safe.
class KeelSimulationControl {
public:
    // `accounts` maps user names to SHA-256 digests of their passwords.
    KeelSimulationControl(KeelSimulationFaults faults, QHash<QString, QString> accounts,
                          std::shared_ptr<ExtensionManager> extensions);

    // The next dial is refused with `code` (synchronously).
    void failNextDial(int code);
    // The next accepted dial fails with `code` (UnableToConnect) `after` it started.
    void failNextDialAsync(int code, std::chrono::milliseconds after);
    // The established tunnel is lost: with `retry` it reasserts and comes
    // back, otherwise it drops to disconnected.
    void dropConnection(bool retry, int code = KeelErrorCode::ConnectionLost);
    void setBrowseFailure(bool failing);
    void failCountries(std::optional<int> code);
    void failRecommended(std::optional<int> code);
    void failConnectedLocation(std::optional<int> code);
    // Replaces the inventory's recommended location; an empty location is an
    // unusable answer; none restores the inventory's.
    void setRecommended(std::optional<KeelLocation> location);
    // The accounts the service accepts; an empty list accepts any complete
    // credential. Only password digests are kept.
    void setAcceptedCredentials(const QList<KeelCredential>& credentials);
    void setExtensionOutcome(const QString& identifier, int status, int errorCode = 0);

    // For the SDK.
    KeelSimulationFaults faults() const;
    std::optional<int> takeNextDialFailure();
    std::optional<std::pair<int, std::chrono::milliseconds>> takeNextAsyncDialFailure();
    bool acceptsCredential(const KeelCredential& credential) const;
    void setDropHandler(std::function<void(bool retry, int code)> handler);

private:
    mutable std::mutex mutex_;
    KeelSimulationFaults faults_;
    QHash<QString, QString> accounts_;
    std::shared_ptr<ExtensionManager> extensions_;
    std::function<void(bool, int)> dropHandler_;
};
