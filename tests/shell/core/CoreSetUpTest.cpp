// The core set-up: once at creation and on every "FetchNotifications", its
// steps in order on its serial queue, never waiting for itself.
#include <AppSupport.h>
#include <BundleKeys.h>
#include <CoreSetUp.h>

#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

struct Recorder {
    std::mutex mutex;
    QStringList steps;
    std::vector<std::thread::id> threads;
    void add(const char* step) {
        std::lock_guard lock(mutex);
        steps.append(QString::fromLatin1(step));
        threads.push_back(std::this_thread::get_id());
    }
    CoreSetUp::Steps make(std::function<void()> duringAnalytics = nullptr) {
        CoreSetUp::Steps s;
        s.startReachabilityListening = [this] { add("reachability"); };
        s.startErrorReporting = [this] { add("error reporting"); };
        s.startAnalytics = [this, duringAnalytics] {
            add("analytics");
            if (duringAnalytics)
                duringAnalytics();
        };
        s.setUpKeel = [this] { add("sdk"); };
        return s;
    }
};

const QStringList kOneRun{"reachability", "error reporting", "analytics", "sdk"};

} // namespace

TEST(CoreSetUpTest, RunsAtCreationAndOnEveryFetchNotificationsOneAfterTheOther) {
    NotificationCenter center;
    Recorder recorder;
    CoreSetUp setUp(recorder.make(), center);
    EXPECT_EQ(recorder.steps, kOneRun) << "at creation, the poster waits for the run";

    center.post(QStringLiteral("FetchNotifications"));
    center.post(QStringLiteral("FetchNotifications"));
    EXPECT_EQ(recorder.steps, kOneRun + kOneRun + kOneRun);
    EXPECT_EQ(setUp.runs(), 3);
    for (const std::thread::id id : recorder.threads)
        EXPECT_NE(id, std::this_thread::get_id()) << "the steps run on the serial queue";
}

TEST(CoreSetUpTest, APostFromItsOwnQueueRunsInlineInsteadOfDeadlocking) {
    NotificationCenter center;
    Recorder recorder;
    bool posted = false;
    bool onQueue = false;
    CoreSetUp* self = nullptr;
    CoreSetUp setUp(recorder.make([&] {
                        if (posted || !self)
                            return;
                        posted = true;
                        onQueue = self->isQueueThread();
                        center.post(QStringLiteral("FetchNotifications"));
                    }),
                    center);
    self = &setUp;
    center.post(QStringLiteral("FetchNotifications"));
    EXPECT_TRUE(onQueue);
    // The outer run reached analytics, ran a whole run inline, then went on.
    const QStringList expected = kOneRun + QStringList{"reachability", "error reporting", "analytics"} + kOneRun +
                                 QStringList{"sdk"};
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_EQ(setUp.runs(), 3);
}

TEST(CoreSetUpTest, PostsFromOtherThreadsWaitTheirTurn) {
    NotificationCenter center;
    Recorder recorder;
    CoreSetUp setUp(recorder.make(), center);
    std::thread a([&center] { center.post(QStringLiteral("FetchNotifications")); });
    std::thread b([&center] { center.post(QStringLiteral("FetchNotifications")); });
    a.join();
    b.join();
    EXPECT_EQ(recorder.steps, kOneRun + kOneRun + kOneRun) << "runs never interleave";
}

TEST(BundleKeysTest, TypedValuesOfTheBuild) {
    const BundleKeys keys(BundleInfo(QVariantMap{
        {"CFBundleShortVersionString", "3.2.0"},
        {"CFBundleVersion", "415"},
        {"Firebase App Name", "HarborlineVPN"},
        {"Data Store Version", 3},
        {"Packet Tunnel Group", "group.example"},
    }));
    EXPECT_EQ(keys.appVersion(), QStringLiteral("3.2.0 (415)"));
    EXPECT_EQ(keys.firebaseAppName(), QStringLiteral("HarborlineVPN"));
    EXPECT_EQ(keys.dataStoreVersion(), 3);
    EXPECT_EQ(keys.packetTunnelGroup(), QStringLiteral("group.example"));
    EXPECT_EQ(keys.releaseCode(), QStringLiteral("PRODUCTION")) << "absent";
    EXPECT_EQ(BundleKeys(BundleInfo(QVariantMap{{"Release Code", 7}})).releaseCode(), QStringLiteral("PRODUCTION"))
        << "not text";
    EXPECT_EQ(BundleKeys(BundleInfo(QVariantMap{{"Release Code", "QA"}})).releaseCode(), QStringLiteral("QA"));
}

TEST(AppSupportTest, WholeWeeksEitherWay) {
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    const std::pair<int, qint64> cases[] = {{-10, 1}, {10, 1}, {0, 0}, {6, 0}, {7, 1}, {-15, 2}, {-30, 4}};
    for (const auto& [days, weeks] : cases)
        EXPECT_EQ(AppSupport::weekOfMonth(now.addDays(days), now), weeks) << days;
}
