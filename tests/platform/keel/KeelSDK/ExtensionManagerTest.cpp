#include "KeelSdkTestSupport.h"

using namespace std::chrono_literals;

namespace {

struct Activation {
    QString identifier;
    int status;
    int errorCode;
    bool operator==(const Activation&) const = default;
};

class RecordingExtensionDelegate : public KeelSystemExtensionDelegate {
public:
    void systemExtensionStatusChanged(const QString& identifier, int status, int errorCode) override {
        activations.push_back(Activation{identifier, status, errorCode});
    }
    std::vector<Activation> activations;
};

} // namespace

TEST_F(KeelSdkTest, ActivationReportsEachExtensionsOutcomeAfterTheDelay) {
    auto observer = std::make_shared<RecordingExtensionDelegate>();
    manager->setSystemExtensionDelegate(observer);
    const QString openVpn = QString::fromLatin1(kOpenVpnId);
    const QString wireGuard = QString::fromLatin1(kWireGuardId);
    manager->simulation().setExtensionOutcome(wireGuard, 4, 8);

    manager->extensionManager().activate(openVpn);
    advance(499ms);
    EXPECT_TRUE(observer->activations.empty());
    advance(1ms);
    EXPECT_EQ(observer->activations, (std::vector<Activation>{{openVpn, 1, 0}}));

    // With no name, every configured extension.
    manager->extensionManager().activate(std::nullopt);
    advance(500ms);
    EXPECT_EQ(observer->activations,
              (std::vector<Activation>{{openVpn, 1, 0}, {openVpn, 1, 0}, {wireGuard, 4, 8}}));
    EXPECT_TRUE(manager->extensionManager().isReady(openVpn));
    EXPECT_FALSE(manager->extensionManager().isReady(wireGuard));
    EXPECT_FALSE(manager->extensionManager().isReady(QString()));
}

TEST_F(KeelSdkTest, ANewExtensionDelegateReplacesTheOld) {
    auto first = std::make_shared<RecordingExtensionDelegate>();
    auto second = std::make_shared<RecordingExtensionDelegate>();
    manager->setSystemExtensionDelegate(first);
    manager->setSystemExtensionDelegate(second);
    manager->extensionManager().activate(QString::fromLatin1(kOpenVpnId));
    advance(500ms);
    EXPECT_TRUE(first->activations.empty());
    EXPECT_EQ(second->activations.size(), 1U);
}
