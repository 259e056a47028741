// How items sit in the real Secret Service: where other tools and later runs
// of the application find them.
#include "SecretServiceKeychainBackend.h"
#include "Keychain.h"
#include "KeychainTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using keychaintest::runSecretTool;

class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!keychaintest::privateSecretServiceAvailable()) {
            GTEST_SKIP() << keychaintest::kNeedsPrivateSecretService;
        }
    }
    void TearDown() override {
        for (const QString& service : {m_serviceName, m_otherServiceName}) {
            runSecretTool({QStringLiteral("clear"), QStringLiteral("service"), service});
        }
    }

    Keychain keychain(const QString& serviceName, const QString& prefix = QStringLiteral("UserPreferences")) {
        return Keychain(prefix, std::make_shared<SecretServiceKeychainBackend>(serviceName));
    }

    const QString m_serviceName = keychaintest::uniqueServiceName();
    const QString m_otherServiceName = keychaintest::uniqueServiceName();
};

TEST_F(SecretServiceKeychainTest, ItemsOutliveTheBackendThatWroteThem) {
    ASSERT_TRUE(
        keychain(m_serviceName).set(QStringLiteral("kept across runs"), QStringLiteral("vpnPassword")));
    // A fresh backend has its own bus connection, as the next run of the application would.
    EXPECT_EQ(keychain(m_serviceName).get(QStringLiteral("vpnPassword")), QStringLiteral("kept across runs"));
}

TEST_F(SecretServiceKeychainTest, ItemCarriesSchemaServiceAndAccountInTheDefaultCollection) {
    ASSERT_TRUE(keychain(m_serviceName).set(QStringLiteral("s3cr3t"), QStringLiteral("loginPassword")));

    const QByteArray looked =
        runSecretTool({QStringLiteral("lookup"), QStringLiteral("service"), m_serviceName,
                       QStringLiteral("account"), QStringLiteral("UserPreferencesloginPassword")});
    EXPECT_EQ(looked, QByteArray("s3cr3t"));

    const QString listing = QString::fromUtf8(runSecretTool(
        {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("service"), m_serviceName}));
    EXPECT_TRUE(listing.contains(QStringLiteral("schema = com.harborlinevpn.Keychain")))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("attribute.account = UserPreferencesloginPassword")));

    const QString collection = keychaintest::defaultCollectionPath();
    ASSERT_FALSE(collection.isEmpty());
    const QStringList items = keychaintest::itemPaths({{QStringLiteral("service"), m_serviceName}});
    ASSERT_EQ(items.size(), 1) << items.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(items.first().startsWith(collection + QLatin1Char('/'))) << items.first().toStdString();
}

TEST_F(SecretServiceKeychainTest, OverwriteLeavesOneItem) {
    Keychain store = keychain(m_serviceName);
    ASSERT_TRUE(store.set(QStringLiteral("one"), QStringLiteral("token")));
    ASSERT_TRUE(store.setData(QByteArray("two"), QStringLiteral("token")));
    EXPECT_EQ(keychaintest::itemPaths({{QStringLiteral("service"), m_serviceName}}).size(), 1);
}

TEST_F(SecretServiceKeychainTest, ServicesDoNotSeeEachOthersItems) {
    ASSERT_TRUE(keychain(m_serviceName).set(QStringLiteral("mine"), QStringLiteral("token")));
    Keychain other = keychain(m_otherServiceName);
    EXPECT_EQ(other.get(QStringLiteral("token")), std::nullopt);
    EXPECT_FALSE(other.remove(QStringLiteral("token")));
    EXPECT_EQ(keychain(m_serviceName).get(QStringLiteral("token")), QStringLiteral("mine"));
}

TEST_F(SecretServiceKeychainTest, ItemsOfOtherSchemasAreNotRead) {
    // Same attributes, written by another program without our schema.
    ASSERT_FALSE(
        runSecretTool({QStringLiteral("store"), QStringLiteral("--label=foreign"), QStringLiteral("service"),
                       m_serviceName, QStringLiteral("account"), QStringLiteral("UserPreferencestoken")},
                      QByteArray("foreign"))
            .isNull());
    EXPECT_EQ(keychain(m_serviceName).get(QStringLiteral("token")), std::nullopt);
}

} // namespace
