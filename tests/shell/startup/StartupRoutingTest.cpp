// The routing screen's decisions, without a display: status, current page
// and flags in, page, sheet and alert out.
#include <L10n.h>
#include <StartupRouting.h>

#include <QVariantMap>

#include <gtest/gtest.h>

using Page = StartupRouting::Page;
using AlertKind = StartupRouting::AlertKind;
using Decision = StartupRouting::Decision;
using Status = InitialModelStatus;

namespace {

Decision page(Page p) {
    Decision d;
    d.page = p;
    return d;
}

Decision sheetAndAlert(AlertKind kind) {
    Decision d;
    d.dismissAttachedSheet = true;
    d.alert = kind;
    return d;
}

Decision update(const QString& version, std::optional<Page> p) {
    Decision d;
    d.dismissAttachedSheet = true;
    d.updateFields = StartupRouting::UpdateFields{false, version, QStringLiteral("https://notes.test")};
    d.page = p;
    return d;
}

} // namespace

TEST(StartupRoutingTest, StatusesRouteByPageAndFlags) {
    struct Case {
        const char* name;
        Status status;
        Page current;
        StartupRouting::Flags flags;
        Decision expected;
    };
    const QString notes = QStringLiteral("https://notes.test");
    const Decision onlyCloseTheSheet = [] {
        Decision d;
        d.dismissAttachedSheet = true;
        return d;
    }();
    const Case cases[] = {
        {"signed in, landing asked for", Status::of(Status::Case::LoggedIn), Page::SignIn, {true, true},
         page(Page::Main)},
        {"signed in without the landing", Status::of(Status::Case::LoggedIn), Page::SignIn, {false, true},
         page(Page::SignIn)},
        {"signed out", Status::of(Status::Case::LoggedOut), Page::Main, {true, true}, page(Page::SignIn)},
        {"optional update", Status::updateAvailable("3.5.0", notes), Page::Main, {true, true},
         update("3.5.0", Page::Update)},
        {"forced update: the page is not told apart", Status::forceUpdateAvailable("4.0.0", notes), Page::SignIn,
         {false, true}, update("4.0.0", Page::Update)},
        {"update without automatic checks fills the page and stays", Status::updateAvailable("3.5.0", notes),
         Page::Main, {true, false}, update("3.5.0", std::nullopt)},
        {"update postponed for this run fills the page and stays", Status::forceUpdateAvailable("3.5.0", notes),
         Page::Main, {true, true, true}, update("3.5.0", std::nullopt)},
        {"an update the user asked for shows without automatic checks",
         Status::updateAvailable("3.5.0", notes, true), Page::Main, {true, false}, update("3.5.0", Page::Update)},
        {"an update the user asked for shows though postponed",
         Status::forceUpdateAvailable("3.5.0", notes, true), Page::Main, {true, true, true},
         update("3.5.0", Page::Update)},
        {"up to date", Status::of(Status::Case::AppUptoDate), Page::Main, {}, sheetAndAlert(AlertKind::UpToDate)},
        {"forced while connected", Status::of(Status::Case::ForceUpdateAvailableAndConnected), Page::Main, {},
         sheetAndAlert(AlertKind::UpdateAvailableWhileConnected)},
        {"the update page stays: sign-in", Status::of(Status::Case::LoggedOut), Page::Update, {},
         onlyCloseTheSheet},
        {"the update page stays: another update", Status::updateAvailable("3.6.0", notes), Page::Update, {},
         onlyCloseTheSheet},
        {"the update page stays: up to date", Status::of(Status::Case::AppUptoDate), Page::Update, {},
         onlyCloseTheSheet},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupRouting::route(c.status, c.current, c.flags), c.expected) << c.name;
}

TEST(StartupRoutingTest, NotificationRoads) {
    EXPECT_EQ(StartupRouting::remindMeLater(true), page(Page::Main));
    EXPECT_EQ(StartupRouting::remindMeLater(false), page(Page::SignIn));

    struct Onboarding {
        const char* name;
        std::any object;
        std::optional<Page> page;
    };
    const Onboarding onboarding[] = {
        {"true", QVariantMap{{"isOnboardingAuth", true}}, Page::Onboarding},
        {"false", QVariantMap{{"isOnboardingAuth", false}}, Page::SignIn},
        {"not a Boolean", QVariantMap{{"isOnboardingAuth", "yes"}}, std::nullopt},
        {"no entry", QVariantMap{}, std::nullopt},
        {"no object", std::any(), std::nullopt},
        {"another object", std::any(true), std::nullopt},
    };
    for (const Onboarding& c : onboarding) {
        const Notification n{QStringLiteral("ShowOnboardingAuth"), c.object, {}};
        EXPECT_EQ(StartupRouting::showOnboarding(n).page, c.page) << c.name;
    }

    EXPECT_TRUE(StartupRouting::switchAccount(false).presentAccountPicker);
    const Decision connected = StartupRouting::switchAccount(true);
    EXPECT_FALSE(connected.presentAccountPicker);
    EXPECT_EQ(connected.alert, AlertKind::AlreadyConnected);

    EXPECT_EQ(StartupRouting::dataStoreChecked(true).alert, AlertKind::DataStoreUpgraded);
    EXPECT_EQ(StartupRouting::dataStoreChecked(false), Decision{});
}

TEST(StartupRoutingTest, EveryAccountSwitchFailureIsShown) {
    struct Case {
        const char* name;
        PasswordResult result;
        AlertKind alert;
        bool refreshProfile;
    };
    const Case cases[] = {
        {"success", PasswordResult::success("secret"), AlertKind::None, true},
        {"password not fetched",
         PasswordResult::failure(LoginError(LoginError::UnableToFetchPassword{RequestError{}})),
         AlertKind::VpnPasswordFailed, false},
        {"password not decrypted", PasswordResult::failure(LoginError(LoginError::UnableToDecryptPassword{"bad"})),
         AlertKind::VpnPasswordFailed, false},
        {"an API error", PasswordResult::failure(LoginError(LoginError::ApiError{"Server busy"})),
         AlertKind::AccountSwitchFailed, false},
        {"no user name", PasswordResult::failure(LoginError(LoginError::NoUsername{})),
         AlertKind::AccountSwitchFailed, false},
        {"invalid credentials", PasswordResult::failure(LoginError(LoginError::InvalidCredentials{})),
         AlertKind::AccountSwitchFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decision d = StartupRouting::accountSwitched(c.result);
        EXPECT_EQ(d.alert, c.alert);
        EXPECT_EQ(d.refreshProfile, c.refreshProfile);
        if (c.alert == AlertKind::AccountSwitchFailed) {
            const auto alert = StartupRouting::alertFor(c.alert, c.result);
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, L10n::text("account.switch.failed.title"));
            ASSERT_TRUE(alert->message);
            EXPECT_FALSE(alert->message->isEmpty());
        }
    }
    const auto api = StartupRouting::alertFor(
        AlertKind::AccountSwitchFailed, PasswordResult::failure(LoginError(LoginError::ApiError{"Server busy"})));
    EXPECT_EQ(api->message, QStringLiteral("Server busy")) << "the back end's reason, as plain text";
}

TEST(StartupRoutingTest, EveryAlertWithoutAnAnswerHasItsEnglishTexts) {
    for (const AlertKind kind : {AlertKind::UpToDate, AlertKind::UpdateAvailableWhileConnected,
                                 AlertKind::AlreadyConnected, AlertKind::DataStoreUpgraded}) {
        const auto alert = StartupRouting::alertFor(kind);
        ASSERT_TRUE(alert) << static_cast<int>(kind);
        EXPECT_FALSE(alert->title.contains(QLatin1Char('.'))) << alert->title.toStdString();
        ASSERT_TRUE(alert->message);
        EXPECT_FALSE(alert->message->isEmpty());
    }
    EXPECT_FALSE(StartupRouting::alertFor(AlertKind::None));
}
