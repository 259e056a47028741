#include "NotificationCenter.h"

#include "UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QString kChanged = QStringLiteral("ExtensionStatusChanged");
const QString kOther = QStringLiteral("SomethingElse");

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center_;
    std::vector<QString> calls_;

    NotificationCenter::Observation record(const QString& name, const QString& label) {
        return center_.addObserver(name, [this, label](const Notification&) { calls_.push_back(label); });
    }
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderToObserversOfThatNameOnly) {
    auto a = record(kChanged, QStringLiteral("a"));
    auto other = record(kOther, QStringLiteral("other"));
    auto b = record(kChanged, QStringLiteral("b"));
    auto c = record(kChanged, QStringLiteral("c"));
    center_.post(kChanged);
    EXPECT_EQ(calls_, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(center_.observerCount(kChanged), 3);
    EXPECT_EQ(center_.observerCount(QStringLiteral("nobody")), 0);
}

TEST_F(NotificationCenterTest, ObserverReadsTheValueStoredBeforeThePost) {
    UserDefaults store;
    std::optional<QString> seen;
    auto observation = center_.addObserver(
        kChanged, [&](const Notification&) { seen = store.string(QStringLiteral("AppPreference.status")); });
    store.setString(QStringLiteral("AppPreference.status"), QStringLiteral("enabled"));
    center_.post(kChanged);
    EXPECT_EQ(seen, QStringLiteral("enabled"));
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryTakeEffectAsDocumented) {
    // An observer that removes a later one: the later one is not called.
    {
        SCOPED_TRACE("removing a later observer");
        calls_.clear();
        NotificationCenter::Observation later;
        auto first = center_.addObserver(kChanged, [&](const Notification&) {
            calls_.push_back(QStringLiteral("first"));
            later.reset();
        });
        later = record(kChanged, QStringLiteral("later"));
        center_.post(kChanged);
        center_.post(kChanged);
        EXPECT_EQ(calls_, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("first")}));
    }
    {
        SCOPED_TRACE("removing itself");
        calls_.clear();
        NotificationCenter::Observation self;
        self = center_.addObserver(kChanged, [&](const Notification&) {
            calls_.push_back(QStringLiteral("self"));
            self.reset();
        });
        auto after = record(kChanged, QStringLiteral("after"));
        center_.post(kChanged);
        center_.post(kChanged);
        EXPECT_EQ(calls_, (std::vector<QString>{QStringLiteral("self"), QStringLiteral("after"),
                                                QStringLiteral("after")}));
        EXPECT_FALSE(self.isActive());
    }
    {
        SCOPED_TRACE("adding during delivery");
        calls_.clear();
        std::vector<NotificationCenter::Observation> added;
        auto adder = center_.addObserver(kChanged, [&](const Notification&) {
            calls_.push_back(QStringLiteral("adder"));
            if (added.empty())
                added.push_back(record(kChanged, QStringLiteral("added")));
        });
        center_.post(kChanged);
        center_.post(kChanged);
        EXPECT_EQ(calls_, (std::vector<QString>{QStringLiteral("adder"), QStringLiteral("adder"),
                                                QStringLiteral("added")}));
    }
    EXPECT_EQ(center_.observerCount(kChanged), 0);
}

TEST_F(NotificationCenterTest, ObservationLifetimeControlsDelivery) {
    { auto gone = record(kChanged, QStringLiteral("gone")); }
    auto reset = record(kChanged, QStringLiteral("reset"));
    reset.reset();
    auto moved = record(kChanged, QStringLiteral("moved"));
    NotificationCenter::Observation holder = std::move(moved);
    EXPECT_FALSE(moved.isActive()); // a moved-from token is empty
    EXPECT_TRUE(holder.isActive());
    auto replaced = record(kChanged, QStringLiteral("replaced"));
    replaced = record(kChanged, QStringLiteral("replacement"));

    center_.post(kChanged);
    EXPECT_EQ(calls_, (std::vector<QString>{QStringLiteral("moved"), QStringLiteral("replacement")}));
    EXPECT_EQ(center_.observerCount(kChanged), 2);
}

TEST(NotificationCenterLifetime, ObservationMayOutliveItsCentre) {
    NotificationCenter::Observation observation;
    {
        NotificationCenter center;
        observation = center.addObserver(kChanged, [](const Notification&) {});
        EXPECT_TRUE(observation.isActive());
    }
    EXPECT_FALSE(observation.isActive());
    observation.reset();
}

TEST_F(NotificationCenterTest, ObjectsAreReadBackTypeChecked) {
    struct Status {
        int code;
    };
    struct Seen {
        std::optional<int> status;
        std::optional<QString> text;
        QVariantMap info;
    };
    std::vector<Seen> seen;
    auto observation = center_.addObserver(kChanged, [&](const Notification& n) {
        Seen s;
        if (const auto* status = n.objectAs<Status>())
            s.status = status->code;
        if (const auto* text = n.objectAs<QString>())
            s.text = *text;
        s.info = n.userInfo;
        seen.push_back(s);
    });
    center_.post(kChanged, Status{7}, {{QStringLiteral("reason"), QStringLiteral("test")}});
    center_.post(kChanged, QStringLiteral("text"));
    center_.post(kChanged);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].status, 7);
    EXPECT_EQ(seen[0].text, std::nullopt);
    EXPECT_EQ(seen[0].info.value(QStringLiteral("reason")).toString(), QStringLiteral("test"));
    EXPECT_EQ(seen[1].status, std::nullopt);
    EXPECT_EQ(seen[1].text, QStringLiteral("text"));
    EXPECT_EQ(seen[2].status, std::nullopt);
    EXPECT_EQ(seen[2].text, std::nullopt);
    EXPECT_TRUE(seen[2].info.isEmpty());
}

TEST_F(NotificationCenterTest, DeliversOnThePostingThread) {
    std::thread::id deliveredOn;
    auto observation =
        center_.addObserver(kChanged, [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id poster;
    std::thread worker([&] {
        poster = std::this_thread::get_id();
        center_.post(kChanged);
    });
    worker.join();
    EXPECT_EQ(deliveredOn, poster);
}

TEST_F(NotificationCenterTest, RegistrationFromSeveralThreadsWhilePosting) {
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        while (!stop)
            center_.post(kChanged);
    });
    std::vector<std::thread> registrars;
    for (int t = 0; t < 3; ++t) {
        registrars.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto observation = center_.addObserver(kChanged, [&](const Notification&) { ++delivered; });
                center_.post(kChanged);
            }
        });
    }
    for (auto& r : registrars)
        r.join();
    stop = true;
    poster.join();
    EXPECT_GE(delivered.load(), 600);
    EXPECT_EQ(center_.observerCount(kChanged), 0);
}

} // namespace
