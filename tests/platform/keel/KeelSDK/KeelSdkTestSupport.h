#pragma once

// A simulated SDK on a manual clock, whose answers queue up until the test
// runs them, and a delegate that writes what it hears into one log.
#include <ExtensionManager.h>
#include <KeelInventory.h>
#include <KeelManager.h>
#include <ManualClock.h>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

struct StateEvent {
    KeelSDKState state;
    KeelStateReason reason;
    std::optional<int> code;
    bool operator==(const StateEvent&) const = default;
};

void PrintTo(const StateEvent& event, std::ostream* os);

class RecordingDelegate : public KeelManagerDelegate {
public:
    explicit RecordingDelegate(QStringList* log = nullptr) : log_(log) {}
    void keelStateChanged(KeelSDKState state, KeelStateReason reason, std::optional<int> code) override;
    void keelTrafficUpdated(quint64 bytesIn, quint64 bytesOut) override;

    std::vector<StateEvent> states;
    std::vector<std::pair<quint64, quint64>> traffic;

private:
    QStringList* log_;
};

// Work handed to the deliverer waits here until run.
class DeliveryQueue {
public:
    KeelDeliver deliverer();
    void drain();
    bool empty() const { return queue_.empty(); }

private:
    std::deque<std::function<void()>> queue_;
};

// Public, so that table cases can arrange the fixture through a reference.
class KeelSdkTest : public ::testing::Test {
public:
    static constexpr const char* kOpenVpnId = "com.example.packet-tunnel";
    static constexpr const char* kWireGuardId = "com.example.wireguard-tunnel";
    static constexpr const char* kGroupId = "group.example.shared";

    void SetUp() override;

    static std::shared_ptr<const KeelInventory> builtInInventory();
    KeelSimulationOptions options() const;
    std::shared_ptr<KeelManager>
    makeManager(KeelSimulationOptions options,
                std::shared_ptr<const KeelInventory> inventory = builtInInventory(),
                KeelNetworkExtensionService::ProviderFactory localProvider = {});
    KeelConfiguration configuration() const;
    // Configures `m` with a recording delegate and a credential.
    void setUp(KeelManager& m);

    // Dials; the completion's answer lands in the log as "accepted" or
    // "refused <code>".
    void connect(const KeelProperties& properties);
    void advance(std::chrono::milliseconds by);
    void run() { queue.drain(); }

    KeelProperties germany(const QString& protocol = QStringLiteral("Automatic")) const;
    const KeelCity& frankfurt() const;
    int status() const { return manager->getCurrentVPNStatus(); }
    std::vector<StateEvent>& states() { return delegate->states; }

    ManualClock clock;
    DeliveryQueue queue;
    std::unique_ptr<QTemporaryDir> groups; // app-group folders, fresh for each SetUp()
    QStringList log;
    std::shared_ptr<ExtensionManager> extensions;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<KeelManager> manager;
    int completions = 0;
    std::optional<KeelError> lastCompletionError;
};
