#include "KeelNetworkExtensionService.h"

#include "KeelExtensionTunnelSession.h"
#include "KeelLocalTunnelSession.h"

KeelNetworkExtensionService::KeelNetworkExtensionService(Clock& clock, QString extensionProgram,
                                                         std::chrono::milliseconds stopTimeout,
                                                         ProviderFactory localProvider)
    : clock_(clock), extensionProgram_(std::move(extensionProgram)), stopTimeout_(stopTimeout),
      localProvider_(std::move(localProvider)) {}

std::shared_ptr<KeelTunnelSession> KeelNetworkExtensionService::open(const KeelProtocol& protocol,
                                                                     const QString& providerId) const {
    if (protocol.extension() != KeelProtocol::Extension::None && !extensionProgram_.isEmpty()) {
        return std::make_shared<KeelExtensionTunnelSession>(extensionProgram_, providerId, clock_,
                                                            stopTimeout_);
    }
    auto provider = localProvider_ ? localProvider_() : nullptr;
    if (!provider)
        provider = std::make_unique<KeelPacketTunnelProvider>(clock_);
    return std::make_shared<KeelLocalTunnelSession>(std::move(provider));
}
