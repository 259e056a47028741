// A session without a Secret Service: the keychain warns once and keeps
// secrets in memory for the run.
//
// GLib connects to the session bus once per process, so each kind of missing
// service is checked in a child run of this test program whose environment
// points at it; the child runs the KeychainFallbackInChild cases below, which
// exist only in such a child (a normal run neither lists nor runs them).
#include "Keychain.h"
#include "KeychainTestSupport.h"
#include "PrivateSessionBus.h"
#include "PrivateSessionBusCheck.h"
#include "SecretServiceKeychainBackend.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using keychaintest::KeychainLogCapture;

constexpr auto kChildMarker = "HV_KEYCHAIN_FALLBACK_CHILD";

struct MissingService {
    const char* name;
    bool needsBus; // runs on a private bus of the test's own
    // Adjusts the child's environment; false when the setting could not be made.
    std::function<bool(QProcessEnvironment&, PrivateSessionBus&, const QTemporaryDir&)> prepare;
};

void PrintTo(const MissingService& service, std::ostream* out) {
    *out << service.name;
}

const MissingService kMissingServices[] = {
    {"NoSessionBus", false,
     [](QProcessEnvironment& env, PrivateSessionBus&, const QTemporaryDir& emptyRuntimeDir) {
         env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
         env.remove(QStringLiteral("DISPLAY")); // no autolaunch of a bus through X11
         env.insert(QStringLiteral("XDG_RUNTIME_DIR"), emptyRuntimeDir.path());
         return true;
     }},
    {"UnreachableBusAddress", false,
     [](QProcessEnvironment& env, PrivateSessionBus&, const QTemporaryDir& emptyRuntimeDir) {
         env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                    QStringLiteral("unix:path=") + emptyRuntimeDir.filePath(QStringLiteral("no-bus-here")));
         return true;
     }},
    // The private bus has no service folders: nothing provides the Secret
    // Service there, nor can be started to provide it.
    {"BusWithoutSecretService", true,
     [](QProcessEnvironment& env, PrivateSessionBus& bus, const QTemporaryDir&) {
         env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
         return !bus.address().isEmpty();
     }},
};

class SecretServiceFallbackTest : public ::testing::TestWithParam<MissingService> {};

INSTANTIATE_TEST_SUITE_P(Keychain, SecretServiceFallbackTest, ::testing::ValuesIn(kMissingServices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SecretServiceFallbackTest, KeychainFallsBackToMemory) {
    PrivateSessionBus bus;
    if (GetParam().needsBus) {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
    }
    QTemporaryDir emptyRuntimeDir;
    ASSERT_TRUE(emptyRuntimeDir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ASSERT_TRUE(GetParam().prepare(env, bus, emptyRuntimeDir)) << "test bus did not start";
    env.insert(QString::fromLatin1(kChildMarker), QStringLiteral("1"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KeychainFallbackInChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
}

// --- Run in the child, inside the environment the parent prepared. ---

class SaysSoOnceAndKeepsSecretsInMemory : public ::testing::Test {
    void TestBody() override {
        KeychainLogCapture log;
        // The application's own default, as every store builds it.
        Keychain keychain(QStringLiteral("UserPreferences"));
        EXPECT_EQ(log.count(QtWarningMsg), 0) << "the service is asked at the first call, not when a store is built";

        EXPECT_FALSE(keychain.isPersistent());
        ASSERT_EQ(log.count(QtWarningMsg), 1);
        EXPECT_TRUE(log.messages().first().text.contains(QStringLiteral("No Secret Service is reachable")));

        ASSERT_TRUE(keychain.set(QStringLiteral("hunter2"), QStringLiteral("vpnPassword")));
        EXPECT_EQ(keychain.get(QStringLiteral("vpnPassword")), QStringLiteral("hunter2"));
        EXPECT_EQ(Keychain(QStringLiteral("UserPreferences")).get(QStringLiteral("vpnPassword")),
                  QStringLiteral("hunter2"))
            << "every keychain of the run shares the in-memory items";
        ASSERT_TRUE(keychain.setData(QByteArray("\x00\xFF", 2), QStringLiteral("blob")));
        EXPECT_EQ(keychain.getData(QStringLiteral("blob")), QByteArray("\x00\xFF", 2));
        EXPECT_TRUE(keychain.remove(QStringLiteral("vpnPassword")));
        EXPECT_EQ(keychain.get(QStringLiteral("vpnPassword")), std::nullopt);

        EXPECT_EQ(log.count(QtWarningMsg), 1) << "the fallback is announced once, not on every call";
    }
};

class SecretsDoNotOutliveTheirBackend : public ::testing::Test {
    void TestBody() override {
        const QString service = keychaintest::uniqueServiceName();
        ASSERT_TRUE(Keychain(QString(), std::make_shared<SecretServiceKeychainBackend>(service))
                        .set(QStringLiteral("hunter2"), QStringLiteral("token")));
        EXPECT_EQ(Keychain(QString(), std::make_shared<SecretServiceKeychainBackend>(service))
                      .get(QStringLiteral("token")),
                  std::nullopt);
    }
};

// Registered only when this program runs as the child, so the cases are no
// tests of their own in a normal run (nor skipped ones).
template <typename Case>
void registerChildCase(const char* name) {
    ::testing::RegisterTest("KeychainFallbackInChild", name, nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new Case; });
}

[[maybe_unused]] const bool kChildCasesRegistered = [] {
    if (qEnvironmentVariable(kChildMarker) == QLatin1String("1")) {
        registerChildCase<SaysSoOnceAndKeepsSecretsInMemory>("SaysSoOnceAndKeepsSecretsInMemory");
        registerChildCase<SecretsDoNotOutliveTheirBackend>("SecretsDoNotOutliveTheirBackend");
        return true;
    }
    return false;
}();

} // namespace
