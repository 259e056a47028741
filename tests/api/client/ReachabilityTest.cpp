#include "ApiFixture.h"
#include "NetworkInformationReachability.h"

namespace {

using R = ReachabilityStatus;

class ReachabilityTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        observation = center->addObserver(QString::fromLatin1(Networking::ReachabilityChangedNotification),
                                          [this](const Notification& notification) {
                                              const auto* object = notification.objectAs<QVariantMap>();
                                              ASSERT_NE(object, nullptr);
                                              EXPECT_EQ(object->keys(), QStringList{"reachable"});
                                              posted.append(object->value("reachable").toBool());
                                          });
    }

    NotificationCenter::Observation observation;
    QList<bool> posted;
};

TEST_F(ReachabilityTest, PostsEveryRealChangeOfState) {
    const struct {
        const char* name;
        QList<R> reports;
        bool vpnConnected;
        QList<bool> expected;
    } cases[] = {
        {"online at start", {R::Reachable}, false, {}},
        {"loss and return", {R::Reachable, R::NotReachable, R::Reachable}, false, {false, true}},
        // Regression: an application started offline never heard the
        // network come back.
        {"offline at start", {R::NotReachable, R::Reachable}, false, {false, true}},
        {"unknown at start", {R::Unknown, R::Reachable}, false, {false, true}},
        {"while the VPN is connected", {R::Reachable, R::NotReachable, R::Reachable}, true, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        Networking& networking = client();
        networking.setVpnStatusProvider([&] { return c.vpnConnected ? 3 : 0; });
        networking.startReachabilityListening();
        ASSERT_TRUE(reachability->isListening());
        for (const R status : c.reports)
            reachability->report(status);
        EXPECT_EQ(posted, c.expected);
    }
}

TEST_F(ReachabilityTest, TheManagerIsAbsentWithoutASource) {
    auto deps = dependencies();
    deps.reachability = nullptr;
    Networking networking(deps);
    EXPECT_EQ(networking.reachablityManager(), nullptr);
    networking.startReachabilityListening();
}

TEST(NetworkInformationReachabilityTest, SystemStatesMapToReachability) {
    using N = QNetworkInformation::Reachability;
    EXPECT_EQ(NetworkInformationReachability::statusOf(N::Online), R::Reachable);
    EXPECT_EQ(NetworkInformationReachability::statusOf(N::Site), R::NotReachable);
    EXPECT_EQ(NetworkInformationReachability::statusOf(N::Local), R::NotReachable);
    EXPECT_EQ(NetworkInformationReachability::statusOf(N::Disconnected), R::NotReachable);
    EXPECT_EQ(NetworkInformationReachability::statusOf(N::Unknown), R::Unknown);
}

} // namespace
