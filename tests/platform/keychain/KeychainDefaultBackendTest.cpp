// The process-wide backend that keychains use when none is given.
#include "Keychain.h"
#include "KeychainTestSupport.h"
#include "MemoryKeychainBackend.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

class KeychainDefaultBackendTest : public ::testing::Test {
protected:
    void TearDown() override { Keychain::setDefaultBackend(nullptr); }
};

TEST_F(KeychainDefaultBackendTest, InstalledBackendServesKeychainsBuiltAfterwards) {
    auto installed = std::make_shared<MemoryKeychainBackend>();
    Keychain::setDefaultBackend(installed);

    EXPECT_EQ(Keychain::defaultBackend(), installed);
    ASSERT_TRUE(Keychain(QStringLiteral("AppPreferences")).set(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_EQ(installed->read(QStringLiteral("AppPreferencesk")), QByteArray("v"));
}

TEST_F(KeychainDefaultBackendTest, KeychainKeepsTheBackendItWasBuiltWith) {
    auto first = std::make_shared<MemoryKeychainBackend>();
    Keychain::setDefaultBackend(first);
    Keychain early(QStringLiteral("p"));

    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    ASSERT_TRUE(early.set(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_EQ(first->read(QStringLiteral("pk")), QByteArray("v"));
    EXPECT_EQ(Keychain(QStringLiteral("p")).get(QStringLiteral("k")), std::nullopt);
}

TEST_F(KeychainDefaultBackendTest, NullBackendMeansTheDefault) {
    auto installed = std::make_shared<MemoryKeychainBackend>();
    Keychain::setDefaultBackend(installed);
    ASSERT_TRUE(Keychain(QStringLiteral("p"), nullptr).set(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_EQ(installed->read(QStringLiteral("pk")), QByteArray("v"));
}

TEST_F(KeychainDefaultBackendTest, ApplicationDefaultReachesTheSessionSecretService) {
    if (!keychaintest::privateSecretServiceAvailable()) {
        GTEST_SKIP() << keychaintest::kNeedsPrivateSecretService;
    }
    Keychain::setDefaultBackend(nullptr);
    Keychain keychain(QStringLiteral("UserPreferences"));
    EXPECT_TRUE(keychain.isPersistent());

    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(keychain.set(QStringLiteral("v"), key));
    EXPECT_EQ(keychaintest::runSecretTool({QStringLiteral("lookup"), QStringLiteral("account"),
                                           QStringLiteral("UserPreferences") + key}),
              QByteArray("v"));
    EXPECT_TRUE(keychain.remove(key));
}

} // namespace
