#include "BundleInfo.h"
#include "FirewallManager.h"
#include "FirewallRules.h"

#include "EventLoopWait.h"
#include "FakeHelperTransport.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

class FirewallManagerTest : public ::testing::Test {
protected:
    FirewallManagerTest()
        : m_transport(std::make_shared<FakeHelperTransport>()),
          m_installer(std::make_shared<FakeHelperInstaller>()), m_manager(m_transport, m_installer) {}

    // Runs `call` and returns its one completion value, checking that it came
    // on the main thread, not before the call returned, and only once.
    std::optional<bool> complete(const std::function<void(FirewallManager::Completion)>& call) {
        int calls = 0;
        bool returned = false;
        bool early = false;
        bool value = false;
        QThread* thread = nullptr;
        call([&](bool result) {
            ++calls;
            early = early || !returned;
            value = result;
            thread = QThread::currentThread();
        });
        returned = true;
        waitForCondition([&] { return calls > 0; }, std::chrono::seconds(5));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(early);
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
        return calls == 1 ? std::optional<bool>(value) : std::nullopt;
    }

    std::shared_ptr<FakeHelperTransport> m_transport;
    std::shared_ptr<FakeHelperInstaller> m_installer;
    FirewallManager m_manager;
};

} // namespace

TEST_F(FirewallManagerTest, EachCallSendsItsCommandAndReadsTheReply) {
    using Call = std::function<void(FirewallManager&, FirewallManager::Completion)>;
    struct Case {
        const char* name;
        Call call;
        QStringList request;
    };
    const std::vector<Case> cases = {
        {"isAnyFirewallEnabled",
         [](FirewallManager& m, auto c) { m.isAnyFirewallEnabled(c); },
         {QStringLiteral("isAnyFirewallEnabled")}},
        {"disableFirewall",
         [](FirewallManager& m, auto c) { m.disableFirewall(c); },
         {QStringLiteral("disableFirewall")}},
        {"isVPNFirewallEnabled",
         [](FirewallManager& m, auto c) { m.isVPNFirewallEnabled(QStringLiteral("10.0.0.1"), c); },
         {QStringLiteral("isVPNFirewallEnabled"), QStringLiteral("10.0.0.1")}},
        {"enableFirewall",
         [](FirewallManager& m, auto c) {
             m.enableFirewall(QStringLiteral("10.0.0.1"), KeelProtocol(KeelProtocol::Kind::OpenVPNTCP), c);
         },
         {QStringLiteral("enableFirewall"),
          *FirewallRules::build(QStringLiteral("10.0.0.1"), KeelProtocol(KeelProtocol::Kind::OpenVPNTCP))}},
        {"unloadHelper",
         [](FirewallManager& m, auto c) { m.unloadHelper(c); },
         {QStringLiteral("unloadAndInstallHelper")}},
    };
    const std::vector<std::pair<HelperReply, bool>> replies = {
        {HelperReply::fromNumber(0), true},  {HelperReply::fromNumber(1), false},
        {HelperReply::fromNumber(2), false}, {HelperReply::fromNumber(-1), false},
        {HelperReply::failed(), false},      {HelperReply::fromText(QStringLiteral("0")), false},
    };
    for (const Case& c : cases) {
        for (const auto& [reply, expected] : replies) {
            SCOPED_TRACE(std::string(c.name) + " answered " + std::to_string(reply.number) + " " +
                         reply.text.toStdString());
            m_transport->requests.clear();
            m_transport->nextReply = reply;
            EXPECT_EQ(complete([&](auto completion) { c.call(m_manager, completion); }), expected);
            ASSERT_EQ(m_transport->requests.size(), 1u);
            EXPECT_EQ(m_transport->requests.front(), c.request);
        }
    }
}

TEST_F(FirewallManagerTest, InvalidAddressesAreRefusedWithoutAskingTheHelper) {
    for (const QString& address : {QStringLiteral("--help"), QStringLiteral("vpn.example.com"), QString()}) {
        EXPECT_EQ(complete([&](auto c) {
                      m_manager.enableFirewall(address, KeelProtocol(KeelProtocol::Kind::WireGuard), c);
                  }),
                  false);
        EXPECT_EQ(complete([&](auto c) { m_manager.isVPNFirewallEnabled(address, c); }), false);
    }
    EXPECT_TRUE(m_transport->requests.empty());
}

TEST_F(FirewallManagerTest, HelperIsInstalledWhenItAnswersItsVersion) {
    m_transport->nextReply = HelperReply::fromText(QStringLiteral("1.0.0"));
    EXPECT_EQ(complete([&](auto c) { m_manager.isHelperInstalled(c); }), true);
    EXPECT_EQ(m_transport->requests.back(), QStringList{QStringLiteral("getVersion")});
    for (const HelperReply& reply : {HelperReply::failed(), HelperReply::fromNumber(-1)}) {
        m_transport->nextReply = reply;
        EXPECT_EQ(complete([&](auto c) { m_manager.isHelperInstalled(c); }), false);
    }
}

TEST_F(FirewallManagerTest, InstallationGoesToTheInstaller) {
    QString error;
    EXPECT_TRUE(m_manager.installHelper(&error));
    m_installer->result = false;
    EXPECT_FALSE(m_manager.installHelper(&error));
    EXPECT_EQ(error, QStringLiteral("declined"));
    EXPECT_EQ(m_installer->calls, 2);
}

TEST_F(FirewallManagerTest, AsynchronousInstallationReportsProgressAndTheOutcome) {
    for (const bool result : {true, false}) {
        SCOPED_TRACE(result);
        m_installer->result = result;
        QStringList steps;
        int finished = 0;
        bool installed = !result;
        QString error;
        m_manager.installHelper([&](const QString& step) { steps.append(step); },
                                [&](bool ok, const QString& why) {
                                    ++finished;
                                    installed = ok;
                                    error = why;
                                });
        EXPECT_EQ(finished, 0) << "never before the call has returned";
        ASSERT_TRUE(waitForCondition([&] { return finished > 0; }));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(installed, result);
        EXPECT_EQ(error, result ? QString() : QStringLiteral("declined"));
        EXPECT_FALSE(steps.isEmpty());
    }
    auto bare = std::make_unique<FirewallManager>(m_transport, nullptr);
    int finished = 0;
    QString error;
    bare->installHelper({}, [&](bool ok, const QString& why) {
        ++finished;
        EXPECT_FALSE(ok);
        error = why;
    });
    ASSERT_TRUE(waitForCondition([&] { return finished > 0; }));
    EXPECT_EQ(error, QStringLiteral("no installer"));
}

TEST_F(FirewallManagerTest, CallsFromOtherThreadsCompleteOnTheMainThread) {
    int calls = 0;
    QThread* completedOn = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        m_manager.disableFirewall([&](bool) {
            ++calls;
            completedOn = QThread::currentThread();
        });
    }));
    worker->start();
    ASSERT_TRUE(waitForCondition([&] { return calls > 0; }));
    worker->wait();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completedOn, QCoreApplication::instance()->thread());
    ASSERT_EQ(m_transport->sendThreads.size(), 1u);
    EXPECT_EQ(m_transport->sendThreads.front(), QCoreApplication::instance()->thread());
}

TEST_F(FirewallManagerTest, SharedManagerCanBeReplaced) {
    auto transport = std::make_shared<FakeHelperTransport>();
    auto replacement = std::make_unique<FirewallManager>(transport, nullptr);
    FirewallManager* expected = replacement.get();
    FirewallManager::setShared(std::move(replacement));
    EXPECT_EQ(&FirewallManager::shared(), expected);
    QString error;
    EXPECT_FALSE(FirewallManager::shared().installHelper(&error)) << "no installer";
    FirewallManager::setShared(nullptr);
}

TEST(FirewallManagerSocketPath, OnlyDevelopmentBuildsTakeAnAbsoluteOverride) {
    const QString systemSocket = QString::fromLatin1(FirewallManager::kDefaultSocketPath);
    const auto build = [](const char* environment) {
        return BundleInfo(QVariantMap{{QString::fromLatin1(BundleInfo::BuildEnvironmentKey),
                                       QString::fromLatin1(environment)}});
    };
    struct Case {
        const char* environment;
        QString overridePath;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"development", QString(), systemSocket},
        {"development", QStringLiteral("/tmp/run/helper.sock"), QStringLiteral("/tmp/run/helper.sock")},
        {"development", QStringLiteral("/tmp/run/../run//helper.sock"), QStringLiteral("/tmp/run/helper.sock")},
        {"development", QStringLiteral("run/helper.sock"), systemSocket},
        {"production", QStringLiteral("/tmp/run/helper.sock"), systemSocket},
        {"", QStringLiteral("/tmp/run/helper.sock"), systemSocket},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirewallManager::socketPath(build(c.environment), c.overridePath), c.expected)
            << c.environment << " " << c.overridePath.toStdString();
    }
}
