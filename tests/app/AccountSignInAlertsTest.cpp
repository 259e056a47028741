#include "AccountSignInAlerts.h"

#include <AccountAlerts.h>
#include <AlertPresenting.h>
#include <MemoryKeychainBackend.h>
#include <RequestError.h>
#include <UserDefaults.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class KeepingPresenter : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};

class AccountSignInAlertsTest : public ::testing::Test {
public:
    AccountSignInAlertsTest() {
        UserDefaults::setStandard(defaults);
        Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    }
    ~AccountSignInAlertsTest() override {
        Keychain::setDefaultBackend(nullptr);
        UserDefaults::setStandard(nullptr);
    }

    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>();
    std::shared_ptr<KeepingPresenter> presenter = std::make_shared<KeepingPresenter>();
    AccountSignInAlerts alerts{presenter};
};

struct Road {
    const char* name;
    std::function<void(SignInAlerts&)> raise;
    std::function<AlertDescription()> expected;
};

// Each sign-in road puts the catalogue's alert on screen (they used to be
// only logged).
TEST_F(AccountSignInAlertsTest, EachRoadShowsTheCataloguesAlert) {
    const std::vector<Road> roads{
        {"generic", [](SignInAlerts& a) { a.showGenericError(); }, [] { return AccountAlerts().genericError(); }},
        {"expired", [](SignInAlerts& a) { a.showAccountExpired(ExpiryPopupSource::Login); },
         [] {
             return AccountAlerts().accountExpired(User(), PreservedPreferences(), ExpiryPopupSource::Login,
                                                   EventTracker::makeDefault());
         }},
        {"disabled", [](SignInAlerts& a) { a.showAccountDisabled(); },
         [] { return AccountAlerts().accountDisabled(PreservedPreferences()); }},
        {"subscription", [](SignInAlerts& a) { a.showSubscriptionRequired(); },
         [] { return AccountAlerts().subscriptionRequired(); }},
        {"migration", [](SignInAlerts& a) { a.showMigrationConsentFailed(AppScreen::Login, [](bool) {}); },
         [] {
             return AccountAlerts().migrationConsentFailed(AppScreen::Login, EventTracker::makeDefault(),
                                                           [](bool) {});
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        presenter->shown.clear();
        road.raise(alerts);
        ASSERT_EQ(presenter->shown.size(), 1u);
        const AlertDescription expected = road.expected();
        EXPECT_EQ(presenter->shown.front().title, expected.title);
        EXPECT_EQ(presenter->shown.front().message, expected.message);
        EXPECT_EQ(presenter->shown.front().buttons, expected.buttons);
    }
}

TEST_F(AccountSignInAlertsTest, TheVpnPasswordAlertRetriesOnItsFirstButton) {
    int retries = 0;
    RequestError error;
    error.code = 1046;
    alerts.showVpnPasswordFailed(AppScreen::Login, SignInFailure(error), [&retries] { ++retries; });
    ASSERT_EQ(presenter->shown.size(), 1u);
    presenter->shown.front().respond(AlertDescription::FirstButton);
    EXPECT_EQ(retries, 1);
}

TEST(AccountSignInAlertsErrorTest, ABackEndErrorKeepsItsCodeAndASignInErrorTakesItsOwn) {
    RequestError request;
    request.code = 1046;
    EXPECT_EQ(AccountSignInAlerts::alertError(SignInFailure(request)).code, 1046);
    const SignInFailure login(LoginError(LoginError::UnableToFetchPassword{request}));
    const AlertError converted = AccountSignInAlerts::alertError(login);
    EXPECT_EQ(converted.code, failureCode(login));
    EXPECT_EQ(converted.domain, QStringLiteral("HarborlineVPNError"));
}

} // namespace
