#include "KeelSdkTestSupport.h"

#include <KeelDataCenter.h>

namespace {

const char* stateName(KeelSDKState state) {
    switch (state) {
    case KeelSDKState::Connecting:
        return "Connecting";
    case KeelSDKState::Connected:
        return "Connected";
    case KeelSDKState::UnableToBrowse:
        return "UnableToBrowse";
    case KeelSDKState::Reasserting:
        return "Reasserting";
    case KeelSDKState::Disconnecting:
        return "Disconnecting";
    case KeelSDKState::Disconnected:
        return "Disconnected";
    case KeelSDKState::Failed:
        return "Failed";
    }
    return "?";
}

const char* reasonName(KeelStateReason reason) {
    switch (reason) {
    case KeelStateReason::None:
        return "None";
    case KeelStateReason::UserDisconnect:
        return "UserDisconnect";
    case KeelStateReason::UserCancel:
        return "UserCancel";
    case KeelStateReason::Drop:
        return "Drop";
    case KeelStateReason::Failure:
        return "Failure";
    }
    return "?";
}

} // namespace

void PrintTo(const StateEvent& event, std::ostream* os) {
    *os << stateName(event.state) << "/" << reasonName(event.reason);
    if (event.code)
        *os << "/" << *event.code;
}

void RecordingDelegate::keelStateChanged(KeelSDKState state, KeelStateReason reason,
                                         std::optional<int> code) {
    states.push_back(StateEvent{state, reason, code});
    if (log_)
        log_->append(QString::fromLatin1(stateName(state)));
}

void RecordingDelegate::keelTrafficUpdated(quint64 bytesIn, quint64 bytesOut) {
    traffic.emplace_back(bytesIn, bytesOut);
}

KeelDeliver DeliveryQueue::deliverer() {
    return [this](std::function<void()> work) { queue_.push_back(std::move(work)); };
}

void DeliveryQueue::drain() {
    while (!queue_.empty()) {
        auto work = std::move(queue_.front());
        queue_.pop_front();
        work();
    }
}

void KeelSdkTest::SetUp() {
    groups = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(groups->isValid());
    extensions = std::make_shared<ExtensionManager>(clock, queue.deliverer(), std::chrono::milliseconds(500));
    manager = makeManager(options());
    delegate = std::make_shared<RecordingDelegate>(&log);
    setUp(*manager);
}

std::shared_ptr<const KeelInventory> KeelSdkTest::builtInInventory() {
    static const auto inventory = [] {
        QString error;
        auto parsed = KeelInventory::loadFile(KeelInventory::builtInPath(), &error);
        EXPECT_TRUE(parsed.has_value()) << error.toStdString();
        return std::make_shared<const KeelInventory>(parsed.value_or(KeelInventory{}));
    }();
    return inventory;
}

KeelSimulationOptions KeelSdkTest::options() const {
    KeelSimulationOptions result; // the default timings, no extension program, no seed
    result.appGroupRoot = groups->path();
    return result;
}

std::shared_ptr<KeelManager>
KeelSdkTest::makeManager(KeelSimulationOptions options, std::shared_ptr<const KeelInventory> inventory,
                         KeelNetworkExtensionService::ProviderFactory localProvider) {
    KeelManager::Dependencies dependencies;
    dependencies.inventory = std::move(inventory);
    dependencies.options = std::move(options);
    dependencies.clock = &clock;
    dependencies.deliver = queue.deliverer();
    dependencies.extensions = extensions;
    dependencies.localProvider = std::move(localProvider);
    return std::make_shared<KeelManager>(std::move(dependencies));
}

KeelConfiguration KeelSdkTest::configuration() const {
    return KeelConfiguration{true, true, QString::fromLatin1(kOpenVpnId), QString::fromLatin1(kWireGuardId),
                             QString::fromLatin1(kGroupId)};
}

void KeelSdkTest::setUp(KeelManager& m) {
    m.configure(configuration());
    m.setDelegate(delegate);
    m.setKeelCredential(KeelCredential(QStringLiteral("vpn-user"), QStringLiteral("not-a-real-password")));
}

void KeelSdkTest::connect(const KeelProperties& properties) {
    manager->connect(properties, [this](std::optional<KeelError> error) {
        ++completions;
        lastCompletionError = error;
        log.append(error ? QStringLiteral("refused %1").arg(error->code) : QStringLiteral("accepted"));
    });
}

void KeelSdkTest::advance(std::chrono::milliseconds by) {
    run();
    clock.advance(by);
    run();
}

KeelProperties KeelSdkTest::germany(const QString& protocol) const {
    return KeelProperties::forCountry(*manager->inventory().country(QStringLiteral("DE")), protocol);
}

const KeelCity& KeelSdkTest::frankfurt() const {
    return manager->inventory().country(QStringLiteral("DE"))->cities.first();
}
