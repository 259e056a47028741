// The keychain contract the settings stores and the account rely on, run
// against every backend: the in-memory store and the real Secret Service.
#include "Keychain.h"
#include "KeychainTestSupport.h"
#include "MemoryKeychainBackend.h"
#include "SecretServiceKeychainBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using keychaintest::privateSecretServiceAvailable;

struct MemoryBackend {
    static constexpr bool kPersistent = false;
    static bool available() { return true; }
    static std::shared_ptr<KeychainBackend> make(const QString&) {
        return std::make_shared<MemoryKeychainBackend>();
    }
    static void discard(const QString&) {}
};

struct SecretServiceBackend {
    static constexpr bool kPersistent = true;
    static bool available() { return privateSecretServiceAvailable(); }
    static std::shared_ptr<KeychainBackend> make(const QString& serviceName) {
        return std::make_shared<SecretServiceKeychainBackend>(serviceName);
    }
    // Leave the shared keyring as it was found.
    static void discard(const QString& serviceName) {
        keychaintest::runSecretTool({QStringLiteral("clear"), QStringLiteral("service"), serviceName});
    }
};

template <typename Backend> class KeychainContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Backend::available()) {
            GTEST_SKIP() << keychaintest::kNeedsPrivateSecretService;
        }
        m_backend = Backend::make(m_serviceName);
        ASSERT_EQ(m_backend->isPersistent(), Backend::kPersistent);
    }
    void TearDown() override {
        if (m_backend) {
            Backend::discard(m_serviceName);
        }
    }

    Keychain keychain(const QString& prefix = QStringLiteral("AppPreferences")) const {
        return Keychain(prefix, m_backend);
    }

    const QString m_serviceName = keychaintest::uniqueServiceName();
    std::shared_ptr<KeychainBackend> m_backend;
};

using Backends = ::testing::Types<MemoryBackend, SecretServiceBackend>;
class BackendNames {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "SecretService";
    }
};
TYPED_TEST_SUITE(KeychainContractTest, Backends, BackendNames);

TYPED_TEST(KeychainContractTest, TextRoundTrips) {
    const struct {
        const char* name;
        QString value;
    } cases[] = {
        {"plain token", QStringLiteral("eyJhbGciOiJIUzI1NiJ9.payload.signature")},
        {"empty text is a value, not an absence", QStringLiteral("")},
        {"unicode", QStringLiteral("Grüße — 東京 — пароль — 🔐")},
        {"embedded NUL", QString::fromUtf16(u"before\0after", 12)},
        {"long", QString(8192, QLatin1Char('x'))},
    };
    Keychain keychain = this->keychain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keychain.set(c.value, QStringLiteral("text")));
        const auto read = keychain.get(QStringLiteral("text"));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.value);
        EXPECT_EQ(keychain.getData(QStringLiteral("text")), c.value.toUtf8());
    }
}

TYPED_TEST(KeychainContractTest, DataRoundTrips) {
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.append(char(b));
    }
    const struct {
        const char* name;
        QByteArray value;
    } cases[] = {
        {"every byte value", everyByte},
        {"leading and trailing NUL", QByteArray("\0key\0", 5)},
        {"empty data", QByteArray("")},
        {"large", QByteArray(64 * 1024, '\xA5')},
    };
    Keychain keychain = this->keychain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keychain.setData(c.value, QStringLiteral("data")));
        const auto read = keychain.getData(QStringLiteral("data"));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.value);
    }
}

TYPED_TEST(KeychainContractTest, DataThatIsNotUtf8ReadsAsNoText) {
    Keychain keychain = this->keychain();
    const QByteArray invalid("\xC3\x28\xFF", 3);
    ASSERT_TRUE(keychain.setData(invalid, QStringLiteral("key")));
    EXPECT_EQ(keychain.get(QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(keychain.getData(QStringLiteral("key")), invalid);
}

TYPED_TEST(KeychainContractTest, AbsentKeyReadsAsNothing) {
    Keychain keychain = this->keychain();
    EXPECT_EQ(keychain.get(QStringLiteral("never-set")), std::nullopt);
    EXPECT_EQ(keychain.getData(QStringLiteral("never-set")), std::nullopt);
}

TYPED_TEST(KeychainContractTest, SetReplacesTheEarlierValueOfEitherKind) {
    Keychain keychain = this->keychain();
    ASSERT_TRUE(keychain.set(QStringLiteral("first"), QStringLiteral("key")));
    ASSERT_TRUE(keychain.set(QStringLiteral("second"), QStringLiteral("key")));
    EXPECT_EQ(keychain.get(QStringLiteral("key")), QStringLiteral("second"));

    ASSERT_TRUE(keychain.setData(QByteArray("\x01\x02", 2), QStringLiteral("key")));
    EXPECT_EQ(keychain.getData(QStringLiteral("key")), QByteArray("\x01\x02", 2));

    ASSERT_TRUE(keychain.set(QStringLiteral("third"), QStringLiteral("key")));
    EXPECT_EQ(keychain.get(QStringLiteral("key")), QStringLiteral("third"));
}

TYPED_TEST(KeychainContractTest, RemoveDeletesOnlyThatItem) {
    Keychain keychain = this->keychain();
    ASSERT_TRUE(keychain.set(QStringLiteral("secret"), QStringLiteral("gone")));
    ASSERT_TRUE(keychain.set(QStringLiteral("neighbour"), QStringLiteral("kept")));

    EXPECT_TRUE(keychain.remove(QStringLiteral("gone")));
    EXPECT_EQ(keychain.get(QStringLiteral("gone")), std::nullopt);
    EXPECT_EQ(keychain.get(QStringLiteral("kept")), QStringLiteral("neighbour"));

    EXPECT_FALSE(keychain.remove(QStringLiteral("gone"))) << "nothing left to delete";
    EXPECT_FALSE(keychain.remove(QStringLiteral("never-set")));

    ASSERT_TRUE(keychain.set(QStringLiteral("again"), QStringLiteral("gone")));
    EXPECT_EQ(keychain.get(QStringLiteral("gone")), QStringLiteral("again"));
}

TYPED_TEST(KeychainContractTest, PrefixesKeepTheirItemsApart) {
    Keychain app = this->keychain(QStringLiteral("AppPreferences"));
    Keychain user = this->keychain(QStringLiteral("UserPreferences"));
    ASSERT_TRUE(app.set(QStringLiteral("app value"), QStringLiteral("shared.key")));
    ASSERT_TRUE(user.set(QStringLiteral("user value"), QStringLiteral("shared.key")));

    EXPECT_EQ(app.get(QStringLiteral("shared.key")), QStringLiteral("app value"));
    EXPECT_EQ(user.get(QStringLiteral("shared.key")), QStringLiteral("user value"));

    EXPECT_TRUE(user.remove(QStringLiteral("shared.key")));
    EXPECT_EQ(app.get(QStringLiteral("shared.key")), QStringLiteral("app value"));
    EXPECT_EQ(user.get(QStringLiteral("shared.key")), std::nullopt);
}

TYPED_TEST(KeychainContractTest, StoredKeyIsThePrefixFollowedByTheKey) {
    ASSERT_TRUE(this->keychain(QStringLiteral("UserPreferences"))
                    .set(QStringLiteral("pw"), QStringLiteral("com.harborlinevpn.vpnPassword")));

    // No separator is added: any split of the same full key reaches the item.
    const struct {
        const char* prefix;
        const char* key;
    } views[] = {
        {"", "UserPreferencescom.harborlinevpn.vpnPassword"},
        {"User", "Preferencescom.harborlinevpn.vpnPassword"},
        {"UserPreferencescom.", "harborlinevpn.vpnPassword"},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.prefix);
        EXPECT_EQ(this->keychain(QString::fromLatin1(view.prefix)).get(QString::fromLatin1(view.key)),
                  QStringLiteral("pw"));
    }
    EXPECT_EQ(this->keychain(QStringLiteral("UserPreferences."))
                  .get(QStringLiteral("com.harborlinevpn.vpnPassword")),
              std::nullopt);
}

TYPED_TEST(KeychainContractTest, KeychainsOverOneBackendShareItems) {
    Keychain writer = this->keychain();
    ASSERT_TRUE(
        writer.set(QStringLiteral("token"), QStringLiteral("PRODUCTION_API_dialer-api/authorization")));
    EXPECT_EQ(this->keychain().get(QStringLiteral("PRODUCTION_API_dialer-api/authorization")),
              QStringLiteral("token"));
}

TYPED_TEST(KeychainContractTest, SecretValuesNeverReachTheLog) {
    keychaintest::KeychainLogCapture log; // debug messages included
    Keychain keychain = this->keychain();
    const QString secret = QStringLiteral("do-not-log-this-8d1f");
    ASSERT_TRUE(keychain.set(secret, QStringLiteral("token")));
    ASSERT_EQ(keychain.get(QStringLiteral("token")), secret);
    ASSERT_TRUE(keychain.setData(secret.toUtf8(), QStringLiteral("token")));
    ASSERT_TRUE(keychain.remove(QStringLiteral("token")));
    EXPECT_FALSE(keychain.remove(QStringLiteral("token")));
    for (const auto& message : log.messages()) {
        EXPECT_FALSE(message.text.contains(secret)) << message.text.toStdString();
    }
}

TYPED_TEST(KeychainContractTest, ConcurrentCallersEachKeepTheirItems) {
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &failures] {
            Keychain keychain = this->keychain(QStringLiteral("thread%1.").arg(t));
            for (int k = 0; k < kKeysPerThread; ++k) {
                const QString key = QString::number(k);
                const QString value = QStringLiteral("value %1/%2").arg(t).arg(k);
                if (!keychain.set(value, key) || keychain.get(key) != value) {
                    ++failures[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        Keychain keychain = this->keychain(QStringLiteral("thread%1.").arg(t));
        for (int k = 0; k < kKeysPerThread; ++k) {
            EXPECT_EQ(keychain.get(QString::number(k)), QStringLiteral("value %1/%2").arg(t).arg(k));
        }
    }
}

} // namespace
