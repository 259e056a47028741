#include "AppManager.h"
#include "Keychain.h"
#include "ManualClock.h"
#include "MemoryKeychainBackend.h"

#include <gtest/gtest.h>

namespace {

class AppManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
        store = std::make_unique<AppManager>(defaults, keychain(), clock);
    }
    void TearDown() override { Keychain::setDefaultBackend(nullptr); }

    static Keychain keychain() { return Keychain(QString::fromLatin1(AppManager::KeychainPrefix)); }

    static AuthObject pair(const char* access, const char* refresh, qint64 refreshLifetime = 3600) {
        AuthObject record;
        record.accessToken = QLatin1String(access);
        record.refreshToken = QLatin1String(refresh);
        record.tokenType = QStringLiteral("Bearer");
        record.accessTokenExpiry = 600;
        record.refreshTokenExpiry = refreshLifetime;
        record.customerId = QStringLiteral("c-1");
        return record;
    }

    UserDefaults defaults;
    ManualClock clock;
    std::unique_ptr<AppManager> store;
};

TEST_F(AppManagerTest, SavingKeepsTheTokensInTheKeychainAndTheRestInTheDefaults) {
    store->save(pair("at-1", "rt-1"), false);

    EXPECT_EQ(store->iws_accessToken, "at-1");
    EXPECT_EQ(store->iws_refreshToken, "rt-1");
    EXPECT_EQ(store->iws_expiry, 600);
    EXPECT_EQ(store->iws_refreshToken_expiry, 3600);
    EXPECT_EQ(store->iws_tokenType, "Bearer");
    EXPECT_EQ(store->iws_createdAt, std::optional<QDateTime>(clock.now()));
    // Regression: the record's customer id used to be dropped.
    EXPECT_EQ(store->customer_id, "c-1");
    EXPECT_EQ(defaults.string("customer_id"), std::optional<QString>("c-1"));

    EXPECT_EQ(keychain().get("oem-at"), std::optional<QString>("at-1"));
    EXPECT_EQ(keychain().get("oem-rt"), std::optional<QString>("rt-1"));
    EXPECT_EQ(defaults.integer("oem-ate"), 600);
    EXPECT_EQ(defaults.integer("oem-rte"), 3600);
    EXPECT_EQ(defaults.string("oem_type"), std::optional<QString>("Bearer"));
    EXPECT_EQ(defaults.date("access_token_created_at"), std::optional<QDateTime>(clock.now()));
    // No token in the settings file.
    EXPECT_FALSE(defaults.contains("oem-at"));
    EXPECT_FALSE(defaults.contains("oem-rt"));
    EXPECT_EQ(store->refreshTokenEnd(), std::optional<QDateTime>(clock.now().addSecs(3600)));
}

TEST_F(AppManagerTest, AnEmptyRecordStoresEmptyTextsAndZeros) {
    store->save(AuthObject{}, false);
    EXPECT_EQ(keychain().get("oem-at"), std::optional<QString>(""));
    EXPECT_EQ(defaults.object("oem-ate"), QVariant(qlonglong(0)));
    EXPECT_EQ(defaults.object("oem-rte"), QVariant(qlonglong(0)));
}

TEST_F(AppManagerTest, EachNewSaveRestartsTheRefreshTokensLife) {
    store->save(pair("at-1", "rt-1"), false);
    clock.advance(std::chrono::minutes(10));
    store->save(pair("at-2", "rt-2"), false);
    EXPECT_EQ(store->iws_createdAt, std::optional<QDateTime>(clock.now()));
}

TEST_F(AppManagerTest, RestoringBringsTheStoredPairBack) {
    store->save(pair("at-1", "rt-1"), false);
    const QDateTime created = clock.now();
    clock.advance(std::chrono::hours(1));

    AppManager restarted(defaults, keychain(), clock);
    restarted.restoreTokens();
    EXPECT_EQ(restarted.iws_accessToken, "at-1");
    EXPECT_EQ(restarted.iws_refreshToken, "rt-1");
    EXPECT_EQ(restarted.iws_refreshToken_expiry, 3600);
    EXPECT_EQ(restarted.iws_tokenType, "Bearer");
    EXPECT_EQ(restarted.iws_createdAt, std::optional<QDateTime>(created))
        << "restoring keeps the creation time";
}

TEST_F(AppManagerTest, RestoringCopesWithWhatItFinds) {
    const struct {
        const char* name;
        std::function<void(UserDefaults&, Keychain&)> stored;
        bool restores;
        const char* accessToken;
        bool hasCreationTime;
    } cases[] = {
        {"nothing stored", [](UserDefaults&, Keychain&) {}, false, "", false},
        {"creation time missing",
         [](UserDefaults& d, Keychain& k) {
             k.set("at-1", "oem-at");
             d.setInteger("oem-rte", 60);
         },
         true, "at-1", false},
        {"creation time not a date",
         [](UserDefaults& d, Keychain& k) {
             k.set("at-1", "oem-at");
             d.setString("access_token_created_at", "yesterday");
         },
         true, "at-1", false},
        {"only a customer id", [](UserDefaults& d, Keychain&) { d.setString("customer_id", "c-9"); }, true,
         "", false},
        {"lifetime stored as text",
         [](UserDefaults& d, Keychain& k) {
             k.set("at-1", "oem-at");
             d.setString("oem-ate", "600");
         },
         false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults fresh;
        Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
        Keychain items = keychain();
        c.stored(fresh, items);
        const QStringList before = fresh.keys();

        AppManager restarted(fresh, keychain(), clock);
        restarted.restoreTokens();

        EXPECT_EQ(restarted.iws_accessToken, QLatin1String(c.accessToken));
        EXPECT_EQ(restarted.iws_createdAt.has_value(), c.hasCreationTime);
        if (c.restores) {
            for (const char* key : {"oem-ate", "oem-rte", "oem_type"})
                EXPECT_TRUE(fresh.contains(key)) << key;
            EXPECT_FALSE(fresh.contains("access_token_created_at"));
            EXPECT_TRUE(items.get("oem-rt").has_value());
        } else {
            EXPECT_EQ(fresh.keys(), before) << "nothing is written";
        }
    }
}

TEST_F(AppManagerTest, SignOutRemovesEveryStoredTokenKey) {
    store->save(pair("at-1", "rt-1"), false);
    store->lastVPNStateConnected = true;
    const quint64 generation = store->sessionGeneration();

    store->signOut();

    EXPECT_NE(store->sessionGeneration(), generation);
    EXPECT_EQ(store->iws_accessToken, "");
    EXPECT_EQ(store->iws_refreshToken, "");
    EXPECT_EQ(store->iws_expiry, 0);
    EXPECT_EQ(store->iws_refreshToken_expiry, 0);
    EXPECT_FALSE(store->iws_createdAt);
    EXPECT_FALSE(keychain().get("oem-at"));
    EXPECT_FALSE(keychain().get("oem-rt"));
    for (const char* key : {"oem-ate", "oem-rte", "oem_type", "access_token_created_at", "customer_id"})
        EXPECT_FALSE(defaults.contains(key)) << key;
    EXPECT_EQ(store->customer_id, "");
    EXPECT_TRUE(store->lastVPNStateConnected) << "the screens' flags are theirs";

    AppManager restarted(defaults, keychain(), clock);
    restarted.restoreTokens();
    EXPECT_EQ(restarted.iws_accessToken, "");
}

} // namespace
