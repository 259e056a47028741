#include "AccountAlerts.h"
#include "AlertPresenting.h"
#include "AppMainViewController.h"
#include "AssetCatalog.h"
#include "BundleInfo.h"
#include "InitialViewController.h"
#include "KeelDataFetcher.h"
#include "L10n.h"
#include "MainWindowController.h"
#include "ManualClock.h"
#include "Networking.h"
#include "PreservedPreferences.h"
#include "ScreenNotificationNames.h"
#include "Screenshot.h"
#include "SignInAlerts.h"
#include "SplashViewController.h"
#include "User.h"
#include "UserAuthentication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <vector>

using namespace std::chrono_literals;
using Page = InitialViewController::Page;
using Case = InitialModelStatus::Case;

namespace {

// Keeps the alerts the screen shows, and counts the sheets it closes.
class RecordingPresenter final : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override { ++dismissed; }
    void dismissAttachedTo(QWidget*) override {}

    std::vector<AlertDescription> shown;
    int dismissed = 0;
};

class RecordingSignInAlerts final : public SignInAlerts {
public:
    void showGenericError() override {}
    void showAccountExpired(ExpiryPopupSource) override {}
    void showAccountDisabled() override {}
    void showSubscriptionRequired() override {}
    void showMigrationConsentFailed(AppScreen, std::function<void(bool)>) override {}
    void showVpnPasswordFailed(AppScreen, const SignInFailure&, std::function<void()> retry) override {
        ++passwordFailures;
        this->retry = std::move(retry);
    }
    int passwordFailures = 0;
    std::function<void()> retry;
};

// A page the program hands to a slot.
QWidget* labelPage(const char* name) {
    auto* page = new QLabel(QString::fromLatin1(name));
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

class RoutingScreenTest : public ::testing::Test {
protected:
    RoutingScreenTest() {
        UserDefaults::standard().clear();
        UserDefaults::standard().setBoolean(QStringLiteral("UserPreferences.isUserNotMigratedToEmail"), false);
        L10n::install(QStringLiteral("en"));
    }
    ~RoutingScreenTest() override {
        SignInAlerts::setShared(nullptr);
        UserDefaults::standard().clear();
    }

    InitialViewEnvironment environment(std::function<void(std::function<void(bool)>)> signOut = nullptr) {
        InitialViewEnvironment env;
        env.center = &center;
        env.clock = &clock;
        env.alerts = presenter;
        env.pages.setRoutingPage(ShellPages::RoutingPage::SignIn, [] { return labelPage("signIn"); });
        env.pages.setRoutingPage(ShellPages::RoutingPage::Onboarding, [] { return labelPage("onboarding"); });
        env.pages.setUpdatePage([] { return labelPage("update"); },
                                [this](QWidget* page, const UpdateOffer& offer) {
                                    EXPECT_EQ(page->objectName(), QStringLiteral("update"));
                                    offers.push_back(offer);
                                });
        env.pages.setTabPage(AppMainTab::Dashboard, [] { return labelPage("dashboard"); });
        env.pages.setAccountPicker([this](AccountSelectionDelegate& delegate) {
            pickerDelegate = &delegate;
            return labelPage("accountPicker");
        });
        env.main.activateExtension = [](const QString&) {};
        env.activateAccount = [this](const VPNAccount& account, std::function<void(const PasswordResult&)> done) {
            switched.push_back(account.username);
            done(nextSwitch.isSuccess() ? PasswordResult::success(QStringLiteral("secret")) : nextSwitch);
        };
        env.refreshProfile = [this] { ++profileRefreshes; };
        env.makeModel = [this, signOut] {
            InitialModelEnvironment model;
            model.center = &center;
            model.clock = &clock;
            model.checkVersion = [] {};
            model.refreshProfile = [] {};
            model.registerValueTransformers = [] {};
            model.signOut = signOut ? signOut : [](std::function<void(bool)>) {};
            return std::make_unique<InitialModel>(AppPreferences(), User(), Keel::makeDefault(),
                                                  KeelDataFetcher::makeDefault(), PreservedPreferences(),
                                                  Networking::shared(), model);
        };
        return env;
    }

    // The routing runs on a later turn of the event loop.
    static void settle() { QApplication::processEvents(); }

    QString lastAlertTitle() const { return presenter->shown.empty() ? QString() : presenter->shown.back().title; }

    NotificationCenter center;
    ManualClock clock;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::vector<UpdateOffer> offers;
    AccountSelectionDelegate* pickerDelegate = nullptr;
    std::vector<QString> switched;
    PasswordResult nextSwitch = PasswordResult::success(QStringLiteral("secret"));
    int profileRefreshes = 0;
};

} // namespace

// A signed-out start: the splash for 3.0 s, then the routing screen on its
// sign-in page.
TEST_F(RoutingScreenTest, SignedOutTheSplashGivesWayToTheSignInPageAfterThreeSeconds) {
    UserDefaults windowPlace;
    MainWindowController window(nullptr, windowPlace);
    QPointer<InitialViewController> routing;
    auto* splash = new SplashViewController(
        [&] {
            routing = new InitialViewController(environment());
            return routing.data();
        },
        nullptr, clock);
    QPointer<SplashViewController> splashAlive = splash;
    window.setContent(splash);
    window.show();
    Screenshot::save(window, QStringLiteral("shell-splash-light"));

    clock.advance(SplashViewController::Duration - 1ms);
    EXPECT_EQ(window.content(), splash);
    EXPECT_TRUE(routing.isNull());
    clock.advance(1ms);
    ASSERT_FALSE(routing.isNull());
    EXPECT_EQ(window.content(), routing.data());
    EXPECT_EQ(routing->currentPage(), Page::SignIn);
    EXPECT_EQ(routing->page(Page::SignIn)->objectName(), QStringLiteral("signIn"));
    EXPECT_TRUE(routing->page(Page::SignIn)->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splashAlive.isNull()) << "the splash goes once it handed over";
    EXPECT_TRUE(presenter->shown.empty()) << "the data store did not change";
}

TEST_F(RoutingScreenTest, TheSplashOutsideTheMainWindowStays) {
    bool built = false;
    SplashViewController splash([&] { built = true; return new QWidget; }, nullptr, clock);
    splash.show();
    clock.advance(SplashViewController::Duration);
    EXPECT_FALSE(built);
}

// A sign-in that lands on the dashboard puts the main content, with its
// screen container, in the window.
TEST_F(RoutingScreenTest, SignedInTheWindowShowsTheMainContent) {
    InitialViewController routing(environment());
    routing.show();
    center.post(QString::fromLatin1(UserAuthentication::ShowDashboardNotification), true);
    center.post(QString::fromLatin1(User::LoggedInChangedNotification), true);
    settle();
    ASSERT_EQ(routing.currentPage(), Page::Main);
    AppMainViewController* main = routing.mainController();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->dashboardController()->page(AppMainTab::Dashboard)->isVisible());
    EXPECT_EQ(main->dashboardController()->page(AppMainTab::Dashboard)->objectName(), QStringLiteral("dashboard"));

    center.post(QString::fromLatin1(User::LoggedInChangedNotification), false);
    settle();
    EXPECT_EQ(routing.currentPage(), Page::SignIn);
}

TEST_F(RoutingScreenTest, EachStatusEndsOnItsPageOrAlert) {
    struct Row {
        const char* name;
        InitialModelStatus status;
        Page from;
        bool automaticCheck;
        Page page;
        bool offered;
        const char* alertKey; // title key, or none
        bool dismisses;
    };
    const auto update = InitialModelStatus::updateAvailable(QStringLiteral("9.1"), QStringLiteral("https://notes"));
    const auto forced = InitialModelStatus::forceUpdateAvailable(QStringLiteral("9.2"), std::nullopt);
    const std::vector<Row> rows = {
        {"update offered", update, Page::Main, true, Page::Update, true, nullptr, true},
        {"forced update offered", forced, Page::SignIn, true, Page::Update, true, nullptr, true},
        {"update with automatic checks off", update, Page::Main, false, Page::Main, true, nullptr, true},
        {"signed in without the dashboard", InitialModelStatus::of(Case::LoggedIn), Page::Main, true, Page::SignIn,
         false, nullptr, false},
        {"signed out", InitialModelStatus::of(Case::LoggedOut), Page::Main, true, Page::SignIn, false, nullptr, false},
        {"up to date", InitialModelStatus::of(Case::AppUptoDate), Page::Main, true, Page::Main, false,
         "update.upto-date.alert.title", true},
        {"forced while connected", InitialModelStatus::of(Case::ForceUpdateAvailableAndConnected), Page::SignIn,
         true, Page::SignIn, false, "update.available.alert.title", true},
        {"anything while the update shows", InitialModelStatus::of(Case::LoggedOut), Page::Update, true,
         Page::Update, false, nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PreservedPreferences().setAutomaticallyCheckForUpdate(row.automaticCheck);
        presenter->shown.clear();
        presenter->dismissed = 0;
        offers.clear();
        InitialViewController routing(environment());
        routing.show();
        if (row.from != Page::SignIn) {
            // Reach the starting page the way the program does.
            if (row.from == Page::Main) {
                center.post(QString::fromLatin1(UserAuthentication::ShowDashboardNotification), true);
                routing.statusDidChange(InitialModelStatus::of(Case::LoggedIn));
                settle();
                center.post(QString::fromLatin1(UserAuthentication::ShowDashboardNotification), false);
            } else {
                routing.statusDidChange(update);
            }
            settle();
            ASSERT_EQ(routing.currentPage(), row.from);
            presenter->dismissed = 0;
            offers.clear();
        }
        routing.statusDidChange(row.status);
        EXPECT_EQ(routing.currentPage(), row.from) << "nothing changes before the main thread's turn";
        settle();
        EXPECT_EQ(routing.currentPage(), row.page);
        EXPECT_EQ(offers.size(), row.offered ? 1u : 0u);
        if (row.offered && !offers.empty()) {
            EXPECT_EQ(offers[0].availableVersion, row.status.version);
            EXPECT_EQ(offers[0].releaseNote, row.status.releaseNote);
            EXPECT_FALSE(offers[0].forceUpdate);
        }
        EXPECT_EQ(presenter->dismissed > 0, row.dismisses);
        if (row.alertKey)
            EXPECT_EQ(lastAlertTitle(), L10n::text(row.alertKey));
        else
            EXPECT_TRUE(presenter->shown.empty());
    }
}

// The data-store upgrade was announced before the user answered the
// sign-out question, also to one who then declined and stayed signed in.
TEST_F(RoutingScreenTest, TheDataStoreUpgradeIsToldOnlyAfterTheUserWasSignedOut) {
    const qint64 bundleVersion =
        BundleInfo::main().integer(QString::fromLatin1(BundleInfo::DataStoreVersionKey)).value_or(0);
    for (const bool signedOut : {false, true}) {
        SCOPED_TRACE(signedOut ? "signed out" : "declined");
        presenter->shown.clear();
        UserDefaults::standard().setInteger(QStringLiteral("AppPreference.dataStoreVersion"), bundleVersion + 1);
        std::function<void(bool)> answer;
        InitialViewController routing(environment([&answer](std::function<void(bool)> done) { answer = done; }));
        routing.show();
        ASSERT_TRUE(answer) << "no sign-out asked for";
        EXPECT_TRUE(presenter->shown.empty()) << "told before the answer";
        answer(signedOut);
        if (signedOut)
            EXPECT_EQ(lastAlertTitle(), L10n::text("data.store.version.upgraded.alert.title"));
        else
            EXPECT_TRUE(presenter->shown.empty());
    }
}

TEST_F(RoutingScreenTest, RemindMeLaterAndTheOnboardingRequestPickTheirPages) {
    InitialViewController routing(environment());
    routing.show();
    const QString remind = QString::fromLatin1(ScreenNotificationNames::RemindMeLaterClicked);
    const QString onboarding = QString::fromLatin1(ScreenNotificationNames::ShowOnboardingAuth);

    center.post(onboarding, QVariantMap{{QStringLiteral("isOnboardingAuth"), true}});
    EXPECT_EQ(routing.currentPage(), Page::Onboarding);
    center.post(onboarding, QVariantMap{{QStringLiteral("isOnboardingAuth"), QStringLiteral("yes")}});
    center.post(onboarding, true);
    EXPECT_EQ(routing.currentPage(), Page::Onboarding) << "a malformed request is ignored";
    center.post(onboarding, QVariantMap{{QStringLiteral("isOnboardingAuth"), false}});
    EXPECT_EQ(routing.currentPage(), Page::SignIn);

    center.post(remind);
    EXPECT_EQ(routing.currentPage(), Page::SignIn) << "nobody is signed in";
    UserDefaults::standard().setBoolean(QString::fromLatin1(User::LoggedInKey), true);
    center.post(remind);
    EXPECT_EQ(routing.currentPage(), Page::Main);
}

// Remind-me-later used to write "check for updates automatically" off for
// good, and a check the user then asked for found a newer version and showed
// nothing. It now postpones the automatic offers for this run only.
TEST_F(RoutingScreenTest, RemindMeLaterPostponesAutomaticOffersForThisRunButNotTheAskedForOnes) {
    UserDefaults::standard().setBoolean(QString::fromLatin1(User::LoggedInKey), true);
    PreservedPreferences().setAutomaticallyCheckForUpdate(true);
    InitialViewController routing(environment());
    routing.show();
    const QString notes = QStringLiteral("https://notes.test");
    routing.route(InitialModelStatus::forceUpdateAvailable(QStringLiteral("3.5.0"), notes));
    ASSERT_EQ(routing.currentPage(), Page::Update);
    center.post(QString::fromLatin1(ScreenNotificationNames::RemindMeLaterClicked));
    ASSERT_EQ(routing.currentPage(), Page::Main);

    struct Case {
        const char* name;
        InitialModelStatus status;
        Page page;
    };
    const Case cases[] = {
        {"an automatic offer waits", InitialModelStatus::forceUpdateAvailable(QStringLiteral("3.5.0"), notes),
         Page::Main},
        {"an optional one too", InitialModelStatus::updateAvailable(QStringLiteral("3.5.0"), notes), Page::Main},
        {"the answer to a check the user asked for shows",
         InitialModelStatus::forceUpdateAvailable(QStringLiteral("3.5.0"), notes, true), Page::Update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routing.route(c.status);
        EXPECT_EQ(routing.currentPage(), c.page);
        center.post(QString::fromLatin1(ScreenNotificationNames::RemindMeLaterClicked));
    }
    EXPECT_TRUE(PreservedPreferences().automaticallyCheckForUpdate()) << "the stored choice is the user's";
}

TEST_F(RoutingScreenTest, AnAccountSwitchRefreshesTheProfileOrSaysWhyItFailed) {
    auto signInAlerts = std::make_shared<RecordingSignInAlerts>();
    SignInAlerts::setShared(signInAlerts);
    InitialViewController routing(environment());
    routing.show();
    const VPNAccount account(QStringLiteral("vpn-second"), QStringLiteral("active"), QString(), QString(), QString(), QString());

    center.post(QString::fromLatin1(AccountAlerts::ShowVPNAccountsNotification));
    ASSERT_NE(pickerDelegate, nullptr);
    ASSERT_NE(routing.accountPickerSheet(), nullptr);
    EXPECT_TRUE(routing.accountPickerSheet()->isVisible());

    // Cancelled: the sheet closes and nothing is fetched.
    pickerDelegate->didCancelSelection();
    EXPECT_FALSE(routing.accountPickerSheet() && routing.accountPickerSheet()->isVisible());
    EXPECT_TRUE(switched.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    center.post(QString::fromLatin1(AccountAlerts::ShowVPNAccountsNotification));
    ASSERT_NE(routing.accountPickerSheet(), nullptr);

    // Chosen, and the password came: the profile is fetched again.
    pickerDelegate->didSelect(account);
    EXPECT_FALSE(routing.accountPickerSheet() && routing.accountPickerSheet()->isVisible());
    EXPECT_EQ(switched, std::vector<QString>{QStringLiteral("vpn-second")});
    EXPECT_EQ(profileRefreshes, 1);
    EXPECT_TRUE(presenter->shown.empty());

    // The password could not be fetched: the retry alert, whose retry fetches again.
    nextSwitch = PasswordResult::failure(LoginError(LoginError::UnableToFetchPassword{RequestError{}}));
    routing.didSelect(account);
    EXPECT_EQ(signInAlerts->passwordFailures, 1);
    ASSERT_TRUE(static_cast<bool>(signInAlerts->retry));
    signInAlerts->retry();
    EXPECT_EQ(switched.size(), 3u);

    // Any other failure is no longer silent.
    nextSwitch = PasswordResult::failure(LoginError(LoginError::ApiError{}));
    routing.didSelect(account);
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].title, L10n::text("account.switch.failed.title"));
    EXPECT_EQ(profileRefreshes, 1);
}

TEST_F(RoutingScreenTest, ScreenshotOfTheSplashInTheDarkAppearance) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x1B, 0x1B, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xF1, 0xF1, 0xF5));
    QApplication::setPalette(dark);
    UserDefaults windowPlace;
    MainWindowController window(nullptr, windowPlace);
    auto* splash = new SplashViewController([] { return nullptr; }, nullptr, clock);
    window.setContent(splash);
    window.show();
    EXPECT_EQ(splash->title()->palette().color(QPalette::WindowText), AssetCatalog::main().color(QStringLiteral("ShellPageText"), true));
    Screenshot::save(window, QStringLiteral("shell-splash-dark"));
    QApplication::setPalette(QPalette());
}
