// Alert: the "shown" step runs before the alert is on screen, and account
// errors of a connect pick their alert.
#include "AccountAlerts.h"
#include "AlertFixture.h"
#include "EngineError.h"
#include "L10n.h"

#include <gtest/gtest.h>

TEST(AlertTest, ShowRunsTheShownStepOnceThenPresents) {
    AlertFixture f;
    AlertDescription alert;
    alert.title = "Title";
    alert.shown = [&f] {
        f.log->append(QStringLiteral("shown, %1 presented").arg(f.presenter->shown.size()));
    };
    f.alert().show(std::move(alert));
    EXPECT_EQ(*f.log, QStringList{"shown, 0 presented"});
    EXPECT_EQ(f.presenter->shown.size(), 1u);

    f.alert().show(std::optional<AlertDescription>());
    EXPECT_EQ(f.presenter->shown.size(), 1u) << "none shows nothing";
}

TEST(AlertTest, AConnectsAccountErrorShowsItsAlert) {
    struct Case {
        const char* name;
        std::optional<EngineError> error;
        std::optional<QString> title;
        QStringList shownEvents;
    };
    const Case cases[] = {
        {"no error", std::nullopt, std::nullopt, {}},
        {"no subscription (shown by the screens, not here)", EngineError::noSubscription(), std::nullopt, {}},
        {"unrelated code", EngineError{"Connection", 998, "x"}, std::nullopt, {}},
        {"expired",
         EngineError::accountExpired(),
         L10n::text("user.expire.popup.title"),
         {"event app_expiry_popup_shown {billing_cycle=, payment_gateway=, via=connect}"}},
        {"disabled", EngineError::accountDisabled(), L10n::text("user.disable.popup.title"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertFixture f;
        f.signIn(2);
        f.alert().handleAccountError(c.error);
        ASSERT_EQ(f.presenter->shown.size(), c.title ? 1u : 0u);
        if (c.title) {
            EXPECT_EQ(f.presenter->shown.front().title, *c.title);
        }
        EXPECT_EQ(*f.log, c.shownEvents);
    }
}

TEST(AlertTest, TheAccountAlertsOfAConnectReadTheStoresAtTheAnswer) {
    AlertFixture f;
    f.signIn(1);
    f.alert().handleAccountError(std::optional<EngineError>(EngineError::accountDisabled()));
    ASSERT_EQ(f.presenter->shown.size(), 1u);
    EXPECT_EQ(f.presenter->shown.front().buttons.size(), 2);
    f.signIn(2);
    f.log->clear();
    f.presenter->answer(AlertDescription::ThirdButton);
    EXPECT_EQ(*f.log, QStringList{"post ShowVPNAccountsNotification"});
}
