#include "KeelPacketTunnelProvider.h"

#include "KeelTunnelOptions.h"

#include <KeelErrorCode.h>
#include <KeelLogging.h>
#include <KeelProtocol.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr qint64 kDefaultConnectDelayMs = 1200;
constexpr qint64 kMaxConnectDelayMs = 60000;

} // namespace

KeelPacketTunnelProvider::KeelPacketTunnelProvider(Clock& clock) : clock_(clock), startTimer_(clock) {}

KeelPacketTunnelProvider::~KeelPacketTunnelProvider() = default;

void KeelPacketTunnelProvider::startTunnel(const QVariantMap& options, StartCompletion completion) {
    if (status_ != Status::Stopped) {
        completion(KeelError::make(KeelErrorCode::TunnelAlreadyStarted,
                                   QStringLiteral("The tunnel is already started.")));
        return;
    }
    const QString address = options.value(KeelTunnelOptions::ServerAddress).toString();
    const QString protocol = options.value(KeelTunnelOptions::Protocol).toString();
    if (address.isEmpty() || !KeelProtocol::fromText(protocol)) {
        completion(
            KeelError::make(KeelErrorCode::InvalidRequest,
                            QStringLiteral("The tunnel options lack a server address or a known protocol.")));
        return;
    }
    bool delayOk = false;
    qint64 delayMs = options.value(KeelTunnelOptions::ConnectDelayMs).toLongLong(&delayOk);
    if (!delayOk)
        delayMs = kDefaultConnectDelayMs;
    delayMs = std::clamp<qint64>(delayMs, 0, kMaxConnectDelayMs);

    std::optional<KeelError> outcome;
    if (options.contains(KeelTunnelOptions::SimulatedStartError)) {
        outcome = KeelError::make(options.value(KeelTunnelOptions::SimulatedStartError).toInt(),
                                  QStringLiteral("The tunnel could not be started."));
    }

    options_ = options;
    status_ = Status::Starting;
    pendingStart_ = std::move(completion);
    qCDebug(lcKeel) << "provider: starting" << protocol << "tunnel";
    startTimer_.start(std::chrono::milliseconds(delayMs), [this, outcome]() { finishStart(outcome); });
}

void KeelPacketTunnelProvider::finishStart(std::optional<KeelError> error) {
    status_ = error ? Status::Stopped : Status::Running;
    auto completion = std::exchange(pendingStart_, nullptr);
    if (completion)
        completion(std::move(error));
}

void KeelPacketTunnelProvider::stopTunnel(KeelStopReason reason, Completion completion) {
    qCDebug(lcKeel) << "provider: stopping, reason" << static_cast<int>(reason);
    startTimer_.stop();
    status_ = Status::Stopped;
    // Members are not touched after the callbacks: a host may let go of the
    // provider once its tunnel has ended.
    auto pending = std::exchange(pendingStart_, nullptr);
    if (pending)
        pending(KeelError::make(KeelErrorCode::DialAborted,
                                QStringLiteral("The tunnel was stopped while starting.")));
    if (completion)
        completion();
}

void KeelPacketTunnelProvider::handleAppMessage(const QByteArray& /*message*/, MessageCompletion completion) {
    if (completion)
        completion(std::nullopt);
}

void KeelPacketTunnelProvider::sleep(Completion completion) {
    if (completion)
        completion();
}

void KeelPacketTunnelProvider::wake() {}

void KeelPacketTunnelProvider::cancelTunnelWithError(std::optional<KeelError> error) {
    if (status_ == Status::Stopped)
        return;
    startTimer_.stop();
    status_ = Status::Stopped;
    auto pending = std::exchange(pendingStart_, nullptr);
    if (pending) {
        // The start has not been answered yet: the cancel is its answer.
        pending(
            error ? error
                  : KeelError::make(KeelErrorCode::DialAborted, QStringLiteral("The tunnel was cancelled.")));
        return;
    }
    if (cancelHandler_) {
        auto handler = cancelHandler_;
        handler(std::move(error));
    }
}
