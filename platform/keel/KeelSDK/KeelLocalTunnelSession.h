#pragma once

#include "KeelTunnelSession.h"

#include <KeelPacketTunnelProvider.h>

#include <memory>

// A tunnel whose provider runs in this process.
class KeelLocalTunnelSession : public KeelTunnelSession {
public:
    explicit KeelLocalTunnelSession(std::unique_ptr<KeelPacketTunnelProvider> provider);
    ~KeelLocalTunnelSession() override;

    void start(const QVariantMap& options, StartCompletion completion) override;
    void stop(KeelStopReason reason, Completion completion) override;
    void sendAppMessage(const QByteArray& message, MessageCompletion completion) override;
    void sleep(Completion completion) override;
    void wake() override;
    bool isIdle() const override;

private:
    std::unique_ptr<KeelPacketTunnelProvider> provider_;
};
