#include "KeelConnectionMachine.h"

#include "KeelVPNStatus.h"

#include <KeelErrorCode.h>
#include <KeelLogging.h>
#include <KeelTunnelOptions.h>

#include <algorithm>

KeelConnectionMachine::KeelConnectionMachine(Clock& clock, KeelDeliver deliver, KeelSimulationOptions options,
                                             std::shared_ptr<const KeelNetworkExtensionService> service)
    : clock_(clock), deliver_(deliver ? std::move(deliver) : KeelDelivery::mainQueue()),
      options_(std::move(options)), service_(std::move(service)), status_(KeelVPNStatus::Disconnected),
      phaseTimer_(clock), trafficTimer_(clock) {}

KeelConnectionMachine::~KeelConnectionMachine() {
    std::lock_guard lock(mutex_);
    ++generation_; // late callbacks of the sessions below are ignored
    phaseTimer_.stop();
    trafficTimer_.stop();
    if (session_)
        session_->setEndHandler(nullptr);
    session_.reset();
    retired_.clear();
}

void KeelConnectionMachine::setDelegate(std::shared_ptr<KeelManagerDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

int KeelConnectionMachine::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void KeelConnectionMachine::emitState(KeelSDKState state, KeelStateReason reason, std::optional<int> code) {
    deliver_([delegate = delegate_, state, reason, code]() {
        if (delegate)
            delegate->keelStateChanged(state, reason, code);
    });
}

std::optional<KeelError> KeelConnectionMachine::dial(KeelDialRequest request, DialCompletion completion) {
    std::lock_guard lock(mutex_);
    if (status_ == KeelVPNStatus::Connecting) {
        return KeelError::make(KeelErrorCode::DialInProgress,
                               QStringLiteral("A connection is already being made."));
    }
    if (status_ == KeelVPNStatus::Disconnecting) {
        return KeelError::make(KeelErrorCode::DisconnectInProgress,
                               QStringLiteral("The connection is going down."));
    }
    if (request.refusal)
        return request.refusal;
    if (completion)
        deliver_([completion]() { completion(std::nullopt); });
    begin(std::move(request));
    return std::nullopt;
}

void KeelConnectionMachine::reconnect(KeelDialRequest request) {
    std::lock_guard lock(mutex_);
    if (status_ == KeelVPNStatus::Connecting || status_ == KeelVPNStatus::Disconnecting) {
        qCInfo(lcKeel) << "reconnect ignored: the tunnel is changing already";
        return;
    }
    if (request.refusal) {
        qCWarning(lcKeel) << "reconnect refused, code" << request.refusal->code;
        if (status_ != KeelVPNStatus::Connected && status_ != KeelVPNStatus::Reasserting) {
            emitState(KeelSDKState::Failed, KeelStateReason::Failure, request.refusal->code);
        }
        return;
    }
    begin(std::move(request));
}

void KeelConnectionMachine::begin(KeelDialRequest request) {
    std::erase_if(retired_, [](const auto& session) { return session->isIdle(); });
    if (status_ != KeelVPNStatus::Connected && status_ != KeelVPNStatus::Reasserting) {
        startDial(request);
        return;
    }
    // Take the running tunnel down first.
    ++generation_;
    const quint64 generation = generation_;
    trafficTimer_.stop();
    retire(KeelStopReason::Superseded);
    status_ = KeelVPNStatus::Disconnecting;
    emitState(KeelSDKState::Disconnecting, KeelStateReason::None);
    phaseTimer_.start(options_.disconnectDelay, [this, generation, request = std::move(request)]() {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        startDial(request);
    });
}

void KeelConnectionMachine::startDial(const KeelDialRequest& request) {
    ++generation_;
    const quint64 generation = generation_;
    clearConnection();
    status_ = KeelVPNStatus::Connecting;
    dialingPlan_ = request.plan;
    emitState(KeelSDKState::Connecting, KeelStateReason::None);

    if (!request.plan) {
        const int code = request.planError.code;
        phaseTimer_.start(options_.connectDelay, [this, generation, code]() {
            std::lock_guard lock(mutex_);
            if (generation == generation_)
                fail(code);
        });
        return;
    }
    const KeelDialPlan& plan = *request.plan;
    QVariantMap tunnelOptions{
        {KeelTunnelOptions::ServerAddress, plan.dataCenter.ip},
        {KeelTunnelOptions::HostName, plan.dataCenter.host},
        {KeelTunnelOptions::Protocol, plan.protocol.dialName()},
        {KeelTunnelOptions::DataCenterId, plan.dataCenter.id},
        {KeelTunnelOptions::ConnectDelayMs, static_cast<qint64>(options_.connectDelay.count())},
    };
    if (!request.providerId.isEmpty())
        tunnelOptions.insert(KeelTunnelOptions::ProviderId, request.providerId);
    if (request.asyncFailure) {
        tunnelOptions.insert(KeelTunnelOptions::SimulatedStartError, request.asyncFailure->first);
        tunnelOptions.insert(KeelTunnelOptions::ConnectDelayMs,
                             static_cast<qint64>(request.asyncFailure->second.count()));
    }
    qCInfo(lcKeel).noquote() << "dialling" << plan.dataCenter.id << "over" << plan.protocol.dialName();

    session_ = service_->open(plan.protocol, request.providerId);
    session_->setEndHandler([this, generation](std::optional<KeelError> error) {
        std::lock_guard lock(mutex_);
        if (generation == generation_)
            ended(std::move(error));
    });
    const bool unableToBrowse = request.unableToBrowse;
    // Keep the session alive through the call: it may answer at once.
    auto session = session_;
    session->start(tunnelOptions, [this, generation, unableToBrowse](std::optional<KeelError> error) {
        std::lock_guard lock(mutex_);
        if (generation == generation_)
            started(error, unableToBrowse);
    });
}

void KeelConnectionMachine::started(const std::optional<KeelError>& error, bool unableToBrowse) {
    if (error) {
        fail(error->code);
        return;
    }
    status_ = KeelVPNStatus::Connected;
    connectedPlan_ = dialingPlan_;
    connectedTime_ = clock_.now();
    emitState(unableToBrowse ? KeelSDKState::UnableToBrowse : KeelSDKState::Connected, KeelStateReason::None);
    startTraffic();
}

void KeelConnectionMachine::fail(int code) {
    qCInfo(lcKeel) << "dial failed, code" << code;
    ++generation_;
    retire(KeelStopReason::ConnectionFailed);
    clearConnection();
    status_ = KeelVPNStatus::Disconnected;
    emitState(KeelSDKState::Failed, KeelStateReason::Failure, code);
}

void KeelConnectionMachine::ended(std::optional<KeelError> error) {
    const int code = error ? error->code : KeelErrorCode::ConnectionLost;
    if (status_ == KeelVPNStatus::Connecting) {
        fail(code);
        return;
    }
    if (status_ != KeelVPNStatus::Connected && status_ != KeelVPNStatus::Reasserting)
        return;
    qCInfo(lcKeel) << "tunnel lost, code" << code;
    ++generation_;
    phaseTimer_.stop();
    retire(KeelStopReason::ConnectionFailed);
    clearConnection();
    status_ = KeelVPNStatus::Disconnected;
    emitState(KeelSDKState::Disconnected, KeelStateReason::Drop, code);
}

void KeelConnectionMachine::cancel() {
    std::lock_guard lock(mutex_);
    if (status_ != KeelVPNStatus::Connecting && status_ != KeelVPNStatus::Reasserting) {
        qCInfo(lcKeel) << "cancel ignored: no dial under way (status" << status_ << ")";
        return;
    }
    ++generation_;
    const quint64 generation = generation_;
    phaseTimer_.stop();
    trafficTimer_.stop();
    retire(KeelStopReason::UserCancelled);
    status_ = KeelVPNStatus::Disconnecting;
    phaseTimer_.start(options_.cancelDelay, [this, generation]() {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        clearConnection();
        status_ = KeelVPNStatus::Disconnected;
        emitState(KeelSDKState::Disconnected, KeelStateReason::UserCancel);
    });
}

void KeelConnectionMachine::disconnect() {
    std::lock_guard lock(mutex_);
    if (status_ != KeelVPNStatus::Connecting && status_ != KeelVPNStatus::Connected &&
        status_ != KeelVPNStatus::Reasserting) {
        qCInfo(lcKeel) << "disconnect ignored: no tunnel (status" << status_ << ")";
        return;
    }
    ++generation_;
    const quint64 generation = generation_;
    phaseTimer_.stop();
    trafficTimer_.stop();
    retire(KeelStopReason::UserInitiated);
    status_ = KeelVPNStatus::Disconnecting;
    emitState(KeelSDKState::Disconnecting, KeelStateReason::None);
    phaseTimer_.start(options_.disconnectDelay, [this, generation]() {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
        clearConnection();
        status_ = KeelVPNStatus::Disconnected;
        emitState(KeelSDKState::Disconnected, KeelStateReason::UserDisconnect);
    });
}

void KeelConnectionMachine::drop(bool retry, int code) {
    std::lock_guard lock(mutex_);
    if (status_ != KeelVPNStatus::Connected) {
        qCInfo(lcKeel) << "connection loss ignored: no established tunnel";
        return;
    }
    if (!retry) {
        ended(KeelError::make(code, QStringLiteral("The connection was lost.")));
        return;
    }
    const quint64 generation = generation_;
    trafficTimer_.stop();
    status_ = KeelVPNStatus::Reasserting;
    emitState(KeelSDKState::Reasserting, KeelStateReason::Drop, code);
    phaseTimer_.start(options_.connectDelay, [this, generation]() {
        std::lock_guard lock(mutex_);
        if (generation != generation_ || status_ != KeelVPNStatus::Reasserting)
            return;
        status_ = KeelVPNStatus::Connected;
        emitState(KeelSDKState::Connected, KeelStateReason::None);
        startTraffic();
    });
}

void KeelConnectionMachine::retire(KeelStopReason reason) {
    if (!session_)
        return;
    auto session = std::exchange(session_, nullptr);
    session->setEndHandler(nullptr);
    // Kept until it has finished stopping: it may be inside one of its own
    // callbacks right now.
    retired_.push_back(session);
    session->stop(reason, nullptr);
}

void KeelConnectionMachine::startTraffic() {
    trafficTimer_.startRepeating(options_.trafficInterval, [this]() {
        std::lock_guard lock(mutex_);
        if (status_ != KeelVPNStatus::Connected)
            return;
        bytesIn_ += options_.trafficBytesInPerTick;
        bytesOut_ += options_.trafficBytesOutPerTick;
        deliver_([delegate = delegate_, in = bytesIn_, out = bytesOut_]() {
            if (delegate)
                delegate->keelTrafficUpdated(in, out);
        });
    });
}

void KeelConnectionMachine::clearConnection() {
    trafficTimer_.stop();
    dialingPlan_.reset();
    connectedPlan_.reset();
    connectedTime_.reset();
    bytesIn_ = 0;
    bytesOut_ = 0;
}

std::optional<QDateTime> KeelConnectionMachine::connectedTime() const {
    std::lock_guard lock(mutex_);
    return connectedTime_;
}

std::optional<KeelDialPlan> KeelConnectionMachine::connectedPlan() const {
    std::lock_guard lock(mutex_);
    return connectedPlan_;
}

KeelConnectionDetails KeelConnectionMachine::details() const {
    std::lock_guard lock(mutex_);
    KeelConnectionDetails details;
    if (!connectedPlan_)
        return details;
    const KeelDialPlan& plan = *connectedPlan_;
    details.connectedIp = plan.dataCenter.ip;
    details.dns = plan.dataCenter.host;
    details.selectedProtocol = plan.selectedProtocol;
    details.dialedProtocol = plan.protocol.dialName();
    details.connectedTo = plan.locationName;
    details.nasIdentifier = plan.dataCenter.id;
    details.isQuantumResistant = plan.dataCenter.isQuantumResistant;
    // Obfuscation is a feature of the OpenVPN servers.
    details.isObfuscated =
        plan.dataCenter.isObfuscated && plan.protocol.extension() == KeelProtocol::Extension::OpenVPN;
    return details;
}

void KeelConnectionMachine::sendAppMessage(const QByteArray& message,
                                           KeelTunnelSession::MessageCompletion completion) {
    std::shared_ptr<KeelTunnelSession> session;
    {
        std::lock_guard lock(mutex_);
        session = session_;
    }
    if (session) {
        session->sendAppMessage(message, std::move(completion));
    } else if (completion) {
        completion(std::nullopt);
    }
}

void KeelConnectionMachine::sleep(KeelTunnelSession::Completion completion) {
    std::shared_ptr<KeelTunnelSession> session;
    {
        std::lock_guard lock(mutex_);
        session = session_;
    }
    if (session) {
        session->sleep(std::move(completion));
    } else if (completion) {
        completion();
    }
}

void KeelConnectionMachine::wake() {
    std::shared_ptr<KeelTunnelSession> session;
    {
        std::lock_guard lock(mutex_);
        session = session_;
    }
    if (session)
        session->wake();
}
