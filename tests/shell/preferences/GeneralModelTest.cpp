// The General settings: what each switch stores, what it asks of the
// desktop and how it backs out when the desktop refuses; options chosen by
// position; the reset re-applying the effects.
#include "PreferencesFixture.h"

#include <L10n.h>
#include <StoredPreferenceEffects.h>

#include <gtest/gtest.h>

namespace {

using PreferencesTest = PreferencesFixture;

TEST(GeneralSwitchTest, StartAtLogInAndKeepAwakeStoreOnlyWhatTheDesktopAccepted) {
    const struct {
        const char* name;
        bool keepAwakeSwitch;  // else start at log-in
        bool on;
        bool desktopAccepts;
        bool stored;
        const char* errorTitle;    // none: no alert
        const char* errorMessage;
        bool nothingCanKeepAwake;
    } cases[] = {
        {"log-in on accepted", false, true, true, true, nullptr, nullptr, false},
        {"log-in on refused", false, true, false, false, "alert.title.error",
         "settings.preference-not-changed.alert.message", false},
        {"log-in off accepted", false, false, true, false, nullptr, nullptr, false},
        {"log-in off refused keeps it on", false, false, false, true, "alert.title.error",
         "settings.preference-not-changed.alert.message", false},
        {"awake on accepted", true, true, true, true, nullptr, nullptr, false},
        {"awake on refused", true, true, false, false, "alert.title.error",
         "settings.preference-not-changed.alert.message", false},
        // No system bus or no logind: trying again would not help.
        {"awake on with nothing to keep it awake", true, true, false, false,
         "settings.keep-awake-unavailable.alert.title", "settings.keep-awake-unavailable.alert.message", true},
        {"awake off always lets the computer sleep", true, false, false, false, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        // The switch starts in the other position.
        if (c.keepAwakeSwitch)
            f.preservedPreferences().setPreventSleep(!c.on);
        else
            f.preservedPreferences().setLaunchOnStartUp(!c.on);
        f.effects->loginItemWorks = c.desktopAccepts;
        f.effects->keepAwakeWorks = c.desktopAccepts;
        f.effects->keepAwakeUnavailable = c.nothingCanKeepAwake;
        auto model = f.makeGeneral();
        int changes = 0;
        QObject::connect(model.get(), &GeneralModel::changed, [&changes] { ++changes; });
        const bool took = c.keepAwakeSwitch ? model->setPreventSleep(c.on) : model->setStartOnLaunch(c.on);

        const bool stored = c.keepAwakeSwitch ? f.preservedPreferences().preventSleep()
                                              : f.preservedPreferences().launchOnStartUp();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(took, c.errorTitle == nullptr);
        // The switch redraws from the store either way.
        EXPECT_GE(changes, 1);
        if (c.errorTitle) {
            ASSERT_EQ(f.presenter->shown.size(), 1u);
            EXPECT_EQ(f.lastTitle(), L10n::text(c.errorTitle));
            EXPECT_EQ(f.presenter->shown.back().message, L10n::text(c.errorMessage));
        } else {
            EXPECT_TRUE(f.presenter->shown.empty());
        }
    }
}

TEST_F(PreferencesTest, AutoConnectOptionsAreChosenByPositionNotByTitle) {
    const struct {
        int index;
        AutoConnectOption stored;
        int readBack;
    } cases[] = {
        {0, AutoConnectOption::AutoSelect, 0},
        {1, AutoConnectOption::LastConnected, 1},
        {2, AutoConnectOption::Location, 2},
        {3, AutoConnectOption::AutoSelect, 0},
        {-1, AutoConnectOption::AutoSelect, 0},
    };
    auto model = makeGeneral();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        model->setAutoConnectOptionIndex(c.index);
        EXPECT_EQ(preservedPreferences().autoConnectVia(), c.stored);
        EXPECT_EQ(model->autoConnectOptionIndex(), c.readBack);
    }
    // "Recommended" shares the first title.
    preservedPreferences().setAutoConnectVia(AutoConnectOption::Recommended);
    EXPECT_EQ(model->autoConnectOptionIndex(), 0);
    EXPECT_EQ(GeneralModel::autoConnectOptionTitles().size(), 3);
}

TEST_F(PreferencesTest, TheSpecificLocationStartsAtTheUnitedStatesAndFallsBackWhenLeftWithout) {
    auto model = makeGeneral();
    model->setAutoConnectOptionIndex(GeneralModel::SpecificLocation);
    ASSERT_TRUE(preservedPreferences().autoConnectServer());
    EXPECT_EQ(preservedPreferences().autoConnectServer()->id, QStringLiteral("US"));
    EXPECT_EQ(model->autoConnectLocationName(), QStringLiteral("United States"));
    EXPECT_TRUE(model->autoConnectLocationOptionSelected());

    // A chosen location is kept when the option is picked again.
    model->setAutoConnectLocation(countryRow(QStringLiteral("DE"), QStringLiteral("Germany")));
    model->setAutoConnectOptionIndex(GeneralModel::SpecificLocation);
    EXPECT_EQ(model->autoConnectLocationName(), QStringLiteral("Germany"));
    model->leave();
    EXPECT_EQ(preservedPreferences().autoConnectVia(), AutoConnectOption::Location);

    model->setAutoConnectLocation(nullptr);
    model->leave();
    EXPECT_EQ(preservedPreferences().autoConnectVia(), AutoConnectOption::AutoSelect);
}

TEST_F(PreferencesTest, AppearanceByPositionAppliesAnnouncesTracksAndStores) {
    NotificationRecorder announced(center, {QString::fromLatin1(AppPreferences::HarborlineVPNPreferencesNotification)});
    auto model = makeGeneral();
    const char* themes[] = {"system", "light", "dark"};
    for (int index : {2, 1, 0}) {
        SCOPED_TRACE(index);
        effects->calls.clear();
        model->setAppearanceIndex(index);
        EXPECT_EQ(effects->calls, QStringList{QStringLiteral("look %1").arg(index)});
        EXPECT_EQ(model->appearanceIndex(), index);
        EXPECT_EQ(eventsNamed(QStringLiteral("app_set_theme")).back().properties.value(QStringLiteral("theme")),
                  QString::fromLatin1(themes[index]));
    }
    EXPECT_EQ(announced.entries.size(), 3u);

    effects->calls.clear();
    model->setAppearanceIndex(3);
    EXPECT_TRUE(effects->calls.isEmpty());
    EXPECT_EQ(model->appearanceIndex(), 0);
    EXPECT_EQ(eventsNamed(QStringLiteral("app_set_theme")).size(), 3u);
}

TEST_F(PreferencesTest, AStoredAppearanceNoVersionWroteReadsAsSystem) {
    defaults->setInteger(QString::fromLatin1(AppPreferences::AppearanceKey), 9);
    EXPECT_EQ(makeGeneral()->appearanceIndex(), 0);
}

TEST_F(PreferencesTest, ClearingAsksFirstAndTheResetReappliesTheEffectsFromTheStores) {
    StoredPreferenceEffects stored(effects, *defaults, center);
    stored.observe();
    auto model = makeGeneral();
    effects->loginItemWorks = true;
    ASSERT_TRUE(model->setStartOnLaunch(false));
    ASSERT_TRUE(model->setPreventSleep(true));
    model->setAutoUpdate(false);
    model->setAppearanceIndex(2);
    defaults->setBoolean(QString::fromLatin1(AppPreferences::HideFromDockKey), true);
    effects->calls.clear();

    model->clearPreferences();
    ASSERT_EQ(lastTitle(), L10n::text("clear.preference.alert.title"));
    answerLast(AlertDescription::FirstButton);

    EXPECT_TRUE(model->startOnLaunch());
    EXPECT_TRUE(model->autoUpdate());
    EXPECT_FALSE(model->preventSleep());
    EXPECT_EQ(model->autoConnectOptionIndex(), 0);
    EXPECT_FALSE(defaults->boolean(QString::fromLatin1(AppPreferences::HideFromDockKey)));
    // The login item comes back, the computer may sleep again, the look stays.
    EXPECT_EQ(effects->calls, (QStringList{QStringLiteral("login on"), QStringLiteral("awake off"),
                                           QStringLiteral("look 2")}));
    EXPECT_FALSE(effects->keptAwake);
}

TEST_F(PreferencesTest, ASignInAppliesTheNewUsersEffectsAndLaunchLeavesTheLoginItemToTheLaunchSteps) {
    StoredPreferenceEffects stored(effects, *defaults, center);
    stored.reapply(false);
    EXPECT_EQ(effects->calls, (QStringList{QStringLiteral("awake off"), QStringLiteral("look 0")}));

    stored.observe();
    preservedPreferences().setPreventSleep(true);
    effects->calls.clear();
    center.post(QString::fromLatin1(StoredPreferenceEffects::UserSignedInNotification));
    EXPECT_EQ(effects->calls, (QStringList{QStringLiteral("login on"), QStringLiteral("awake on"),
                                           QStringLiteral("look 0")}));
}

TEST_F(PreferencesTest, ClearingWhileATunnelIsUpOnlyExplains) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    auto model = makeGeneral();
    model->setShowNotifications(false);
    model->clearPreferences();
    EXPECT_EQ(lastTitle(), L10n::text("clear.preference.alert.connected.title"));
    answerLast(AlertDescription::FirstButton);
    EXPECT_FALSE(model->showNotifications());
}

TEST_F(PreferencesTest, ALanguageChangeIsTrackedAndRestartsOnlyWhenConfirmed) {
    auto model = makeGeneral();
    const QString before = model->selectedLanguageName();
    defaults->setString(QString::fromLatin1(AppPreferences::PreferredLanguageCodeKey), QStringLiteral("de"));
    model->languageChanged(before);

    const auto events = eventsNamed(QStringLiteral("app_change_language"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().properties.value(QStringLiteral("current_language")), before);
    EXPECT_EQ(events.front().properties.value(QStringLiteral("selected_language")), QStringLiteral("Deutsch"));
    EXPECT_EQ(lastTitle(), L10n::text("setting.change.language.alert.title"));
    answerLast(AlertDescription::SecondButton);
    EXPECT_EQ(relaunches, 0);

    model->languageChanged(before);
    answerLast(AlertDescription::FirstButton);
    EXPECT_EQ(relaunches, 1);
}

} // namespace
