#pragma once

#include <Clock.h>
#include <KeelPacketTunnelProvider.h>

// The extension's tunnel provider: the SDK's provider does the tunnel work;
// this subclass passes the start on to it and answers the other calls of the
// network-extension service itself.
class PacketTunnelProvider : public KeelPacketTunnelProvider {
public:
    explicit PacketTunnelProvider(Clock& clock = Clock::defaultClock());

    // The SDK's start with the same options; its outcome (an error or none)
    // goes to `completion` unchanged.
    void startTunnel(const QVariantMap& options, StartCompletion completion) override;
    // The SDK's stop, then `completion`; the reason is passed on.
    void stopTunnel(KeelStopReason reason, Completion completion) override;
    // Answers with the message itself.
    void handleAppMessage(const QByteArray& message, MessageCompletion completion) override;
    // Completes at once.
    void sleep(Completion completion) override;
    // Nothing to do.
    void wake() override;
};
