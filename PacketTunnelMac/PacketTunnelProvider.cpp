#include "PacketTunnelProvider.h"

PacketTunnelProvider::PacketTunnelProvider(Clock& clock) : KeelPacketTunnelProvider(clock) {}

void PacketTunnelProvider::startTunnel(const QVariantMap& options, StartCompletion completion) {
    KeelPacketTunnelProvider::startTunnel(
        options, [completion = std::move(completion)](std::optional<KeelError> error) {
            if (completion) {
                completion(std::move(error));
            }
        });
}

void PacketTunnelProvider::stopTunnel(KeelStopReason reason, Completion completion) {
    // The tunnel must be down before the service hears that it stopped.
    KeelPacketTunnelProvider::stopTunnel(reason, std::move(completion));
}

void PacketTunnelProvider::handleAppMessage(const QByteArray& message, MessageCompletion completion) {
    if (completion) {
        completion(message);
    }
}

void PacketTunnelProvider::sleep(Completion completion) {
    if (completion) {
        completion();
    }
}

void PacketTunnelProvider::wake() {}
