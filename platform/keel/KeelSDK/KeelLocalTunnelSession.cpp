#include "KeelLocalTunnelSession.h"

KeelLocalTunnelSession::KeelLocalTunnelSession(std::unique_ptr<KeelPacketTunnelProvider> provider)
    : provider_(std::move(provider)) {
    provider_->setCancelHandler([this](std::optional<KeelError> error) { ended(std::move(error)); });
}

KeelLocalTunnelSession::~KeelLocalTunnelSession() {
    provider_->setCancelHandler(nullptr);
    if (provider_->status() != KeelPacketTunnelProvider::Status::Stopped) {
        provider_->stopTunnel(KeelStopReason::None, nullptr);
    }
}

void KeelLocalTunnelSession::start(const QVariantMap& options, StartCompletion completion) {
    provider_->startTunnel(options, std::move(completion));
}

void KeelLocalTunnelSession::stop(KeelStopReason reason, Completion completion) {
    provider_->stopTunnel(reason, std::move(completion));
}

void KeelLocalTunnelSession::sendAppMessage(const QByteArray& message, MessageCompletion completion) {
    provider_->handleAppMessage(message, std::move(completion));
}

void KeelLocalTunnelSession::sleep(Completion completion) {
    provider_->sleep(std::move(completion));
}

void KeelLocalTunnelSession::wake() {
    provider_->wake();
}

bool KeelLocalTunnelSession::isIdle() const {
    return provider_->status() == KeelPacketTunnelProvider::Status::Stopped;
}
