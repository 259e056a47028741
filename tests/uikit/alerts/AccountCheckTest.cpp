// The check before every connect: only an active account connects, and every
// refusal tells the user why.
#include "AccountCheck.h"
#include "AlertFixture.h"
#include "L10n.h"

#include "EnglishText.h"

#include <gtest/gtest.h>

TEST(AccountCheckTest, OnlyAnActiveAccountConnectsAndEveryRefusalSaysWhy) {
    struct Case {
        const char* name;
        std::optional<QString> vpnUsername;
        std::optional<QString> storedStatus; // none: nothing stored
        bool allowed;
        QString title;
        std::optional<QString> message;
    };
    const QString notActive = K("account.not.active.title");
    const Case cases[] = {
        {"active", "vpn-user", "active", true, {}, {}},
        {"no user name", std::nullopt, "active", false, K("alert.title.error"), K("no.subscription")},
        {"empty user name", "", "active", false, K("alert.title.error"), K("no.subscription")},
        {"expired without user name: the user-name step first", "", "expired", false, K("alert.title.error"),
         K("no.subscription")},
        {"expired", "vpn-user", "expired", false, "Account is Expired", std::nullopt},
        {"disabled", "vpn-user", "disabled", false, K("user.disable.popup.title"), std::nullopt},
        {"paid", "vpn-user", "paid", false, notActive, K("account.not.active.message.paid")},
        {"unpaid", "vpn-user", "unpaid", false, notActive, K("account.not.active.message.unpaid")},
        {"inactive", "vpn-user", "inactive", false, notActive, K("account.not.active.message.inactive")},
        {"in-active", "vpn-user", "in-active", false, notActive, K("account.not.active.message.inactive")},
        {"unknown", "vpn-user", "unknown", false, notActive, K("account.not.active.message.unknown")},
        {"absent status", "vpn-user", std::nullopt, false, notActive, K("account.not.active.message.unknown")},
        {"unrecognised status", "vpn-user", "ACTIVE", false, notActive, K("account.not.active.message.unknown")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertFixture f;
        if (c.vpnUsername)
            f.defaults->setString(QStringLiteral("UserPreferences.vpnUsername"), *c.vpnUsername);
        if (c.storedStatus)
            f.defaults->setString(QStringLiteral("UserPreferences.status"), *c.storedStatus);

        const AccountCheck check(f.presenter, f.environment());
        EXPECT_EQ(check.checkUserCanConnect(), c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(f.presenter->shown.empty());
            continue;
        }
        ASSERT_EQ(f.presenter->shown.size(), 1u) << "no refusal is silent";
        EXPECT_EQ(f.presenter->shown.back().title, c.title);
        if (c.message) {
            EXPECT_EQ(f.presenter->shown.back().message, c.message);
        }
    }
}

TEST(AccountCheckTest, ExpiredReadsTheStoreAfresh) {
    AlertFixture f;
    const AccountCheck check(f.presenter, f.environment());
    EXPECT_FALSE(check.isAccountExpired());
    f.defaults->setString(QStringLiteral("UserPreferences.status"), QStringLiteral("expired"));
    EXPECT_TRUE(check.isAccountExpired());
    check.showAccountExpiredAlert();
    ASSERT_EQ(f.presenter->shown.size(), 1u);
    EXPECT_EQ(f.presenter->shown.back().buttons.size(), 2);
}
