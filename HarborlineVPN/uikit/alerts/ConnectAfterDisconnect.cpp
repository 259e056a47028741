#include "ConnectAfterDisconnect.h"

#include "AlertLogging.h"

void ConnectAfterDisconnect::start(std::shared_ptr<AlertEngine> engine, KeelConnectRequest request,
                                   NotificationCenter& center, Clock& clock,
                                   std::chrono::milliseconds timeout, AfterTunnelDown::FirewallRelease release) {
    const auto connect = [engine, request = std::move(request)](AfterTunnelDown::Outcome outcome) mutable {
        if (outcome == AfterTunnelDown::Outcome::StillUp) {
            qCWarning(lcAlerts) << "the new connection is not made over a running tunnel";
            return;
        }
        engine->connect(std::move(request));
    };
    AfterTunnelDown::start(engine, connect, center, clock, std::move(release), timeout);
}
