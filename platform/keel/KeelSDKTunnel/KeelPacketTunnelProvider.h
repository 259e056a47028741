#pragma once

#include "KeelStopReason.h"

#include <Clock.h>
#include <KeelError.h>

#include <QByteArray>
#include <QVariantMap>

#include <functional>
#include <optional>

// The base class of a packet-tunnel provider: the object that runs one tunnel
// inside the packet-tunnel extension. The network-extension service calls
// the virtual methods; a subclass overrides them and calls the base class to
// get the tunnel work done.
//
// The tunnel work here is simulated: startTunnel() checks the options (see
// KeelTunnelOptions), and after the connect delay on the clock completes with
// no error, or with the error code the options ask for. Each completion is
// called exactly once.
class KeelPacketTunnelProvider {
public:
    enum class Status { Stopped, Starting, Running };

    using StartCompletion = std::function<void(std::optional<KeelError>)>;
    using Completion = std::function<void()>;
    using MessageCompletion = std::function<void(std::optional<QByteArray>)>;
    // Told when the provider ends its tunnel by itself (cancelTunnelWithError).
    using CancelHandler = std::function<void(std::optional<KeelError>)>;

    explicit KeelPacketTunnelProvider(Clock& clock = Clock::defaultClock());
    virtual ~KeelPacketTunnelProvider();
    KeelPacketTunnelProvider(const KeelPacketTunnelProvider&) = delete;
    KeelPacketTunnelProvider& operator=(const KeelPacketTunnelProvider&) = delete;

    // Starts the tunnel. Fails at once when a tunnel is already starting or
    // running (TunnelAlreadyStarted) or when the options lack the server
    // address or name an unknown protocol (InvalidRequest).
    virtual void startTunnel(const QVariantMap& options, StartCompletion completion);
    // Stops the tunnel and completes at once. A start still under way
    // completes with DialAborted.
    virtual void stopTunnel(KeelStopReason reason, Completion completion);
    // A message from the application. The base class has no answer; the
    // completion may be empty when the sender expects none.
    virtual void handleAppMessage(const QByteArray& message, MessageCompletion completion);
    // The system goes to sleep; completes at once.
    virtual void sleep(Completion completion);
    // The system woke up.
    virtual void wake();

    // Ends the tunnel from the provider's side (e.g. the server went away).
    void cancelTunnelWithError(std::optional<KeelError> error);

    Status status() const { return status_; }
    const QVariantMap& startOptions() const { return options_; }

    // For the host that runs the provider.
    void setCancelHandler(CancelHandler handler) { cancelHandler_ = std::move(handler); }

private:
    void finishStart(std::optional<KeelError> error);

    Clock& clock_;
    ScopedTimer startTimer_;
    Status status_ = Status::Stopped;
    QVariantMap options_;
    StartCompletion pendingStart_;
    CancelHandler cancelHandler_;
};
