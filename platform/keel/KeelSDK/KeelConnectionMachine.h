#pragma once

#include "KeelConnectionDetails.h"
#include "KeelDialRequest.h"
#include "KeelManagerDelegate.h"
#include "KeelNetworkExtensionService.h"
#include "KeelSimulationOptions.h"
#include "KeelTunnelSession.h"

#include <Clock.h>
#include <KeelDelivery.h>
#include <KeelError.h>

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The simulated tunnel's state machine. Statuses are KeelVPNStatus values;
// every change is told to the delegate (through the deliverer, in order):
//
//   dial            1 -> 2 Connecting -> 3 Connected / UnableToBrowse
//                            or -> 1 Failed(code)
//   dial while up   3 -> 5 Disconnecting -> 2 Connecting -> ...
//   reconnect       like a dial while up; from 1 a plain dial
//   cancel          2 -> (5) -> 1 Disconnected(UserCancel), after the cancel delay
//   disconnect      2/3/4 -> 5 Disconnecting -> 1 Disconnected(UserDisconnect)
//   loss, retried   3 -> 4 Reasserting(code) -> 3 Connected
//   loss            3 -> 1 Disconnected(Drop, code)
//
// A replaced tunnel passes from Disconnecting straight to Connecting, with no
// Disconnected in between, so that no listener takes the pause for the end
// of the connection. While connected, traffic is reported every traffic
// interval. Thread-safe; timers run on the clock's thread.
class KeelConnectionMachine {
public:
    using DialCompletion = std::function<void(std::optional<KeelError>)>;

    KeelConnectionMachine(Clock& clock, KeelDeliver deliver, KeelSimulationOptions options,
                          std::shared_ptr<const KeelNetworkExtensionService> service);
    ~KeelConnectionMachine();
    KeelConnectionMachine(const KeelConnectionMachine&) = delete;
    KeelConnectionMachine& operator=(const KeelConnectionMachine&) = delete;

    void setDelegate(std::shared_ptr<KeelManagerDelegate> delegate);

    int status() const;
    // Refused while connecting (DialInProgress) or disconnecting
    // (DisconnectInProgress), then with the request's own refusal; the
    // refusal is returned and the completion is not called. Otherwise the
    // completion is delivered (no error) and the dial starts.
    std::optional<KeelError> dial(KeelDialRequest request, DialCompletion completion);
    void reconnect(KeelDialRequest request);
    void cancel();
    void disconnect();
    // The established tunnel is lost (see KeelSimulationControl::dropConnection).
    void drop(bool retry, int code);

    std::optional<QDateTime> connectedTime() const;
    KeelConnectionDetails details() const;
    // The plan of the tunnel that is up, none otherwise.
    std::optional<KeelDialPlan> connectedPlan() const;

    void sendAppMessage(const QByteArray& message, KeelTunnelSession::MessageCompletion completion);
    void sleep(KeelTunnelSession::Completion completion);
    void wake();

private:
    void begin(KeelDialRequest request);
    void startDial(const KeelDialRequest& request);
    void started(const std::optional<KeelError>& error, bool unableToBrowse);
    void fail(int code);
    void ended(std::optional<KeelError> error);
    void retire(KeelStopReason reason);
    void startTraffic();
    void clearConnection();
    void emitState(KeelSDKState state, KeelStateReason reason, std::optional<int> code = std::nullopt);

    mutable std::recursive_mutex mutex_;
    Clock& clock_;
    KeelDeliver deliver_;
    KeelSimulationOptions options_;
    std::shared_ptr<const KeelNetworkExtensionService> service_;
    std::shared_ptr<KeelManagerDelegate> delegate_;

    int status_;
    quint64 generation_ = 0;
    std::shared_ptr<KeelTunnelSession> session_;
    std::vector<std::shared_ptr<KeelTunnelSession>> retired_;
    std::optional<KeelDialPlan> dialingPlan_;
    std::optional<KeelDialPlan> connectedPlan_;
    std::optional<QDateTime> connectedTime_;
    quint64 bytesIn_ = 0;
    quint64 bytesOut_ = 0;
    ScopedTimer phaseTimer_;
    ScopedTimer trafficTimer_;
};
