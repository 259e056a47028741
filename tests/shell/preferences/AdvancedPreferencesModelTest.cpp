// The Advanced settings: the kill switch never changes while a tunnel is up,
// turns on only with the helper tool in place (installed without blocking,
// with progress), turns off at once and asks the helper to release the filter.
#include "PreferencesFixture.h"

#include <L10n.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using AdvancedTest = PreferencesFixture;

TEST_F(AdvancedTest, ChangingTheKillSwitchWhileConnectedIsRefusedAndExplained) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    helper->requests.clear();
    auto model = makeAdvanced();
    model->setKillSwitch(true);
    run();
    EXPECT_FALSE(model->enableIKS());
    EXPECT_EQ(lastTitle(), L10n::text("alert.iks.cannot.change.title"));
    EXPECT_TRUE(helper->requests.empty());
}

TEST(AdvancedKillSwitchTest, TurningOnMakesSureTheHelperIsInPlace) {
    const struct {
        const char* name;
        bool helperAnswers;
        std::optional<bool> installs;  // none: no installation
        bool on;
        AdvancedPreferencesModel::HelperStatus status;
        QStringList events;
    } cases[] = {
        {"helper present", true, std::nullopt, true, AdvancedPreferencesModel::HelperStatus::Hidden,
         {QStringLiteral("app_toggle_iks enabled")}},
        {"installed", false, true, true, AdvancedPreferencesModel::HelperStatus::Installed,
         {QStringLiteral("app_toggle_iks enabled"), QStringLiteral("app_helpertool true")}},
        {"not installable", false, false, false, AdvancedPreferencesModel::HelperStatus::NotInstalled,
         {QStringLiteral("app_helpertool false")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        f.helper->reply = c.helperAnswers ? HelperReply::fromText(QStringLiteral("1.0")) : HelperReply::failed();
        auto model = f.makeAdvanced();
        model->setKillSwitch(true);
        EXPECT_TRUE(model->killSwitchBusy());
        f.run();
        if (c.installs) {
            ASSERT_EQ(f.installer->starts, 1);
            // The window is not blocked: the model waits, showing each step.
            EXPECT_TRUE(model->killSwitchBusy());
            f.installer->progress(QStringLiteral("Authorising"));
            EXPECT_EQ(model->installProgress(), QStringLiteral("Authorising"));
            f.installer->finished(*c.installs, QString());
        } else {
            EXPECT_EQ(f.installer->starts, 0);
        }
        EXPECT_FALSE(model->killSwitchBusy());
        EXPECT_TRUE(model->installProgress().isEmpty());
        EXPECT_EQ(model->enableIKS(), c.on);
        EXPECT_EQ(model->helperStatus(), c.status);
        EXPECT_EQ(f.killSwitchEvents(), c.events);

        // The status line shows for two seconds.
        f.advance(1999ms);
        EXPECT_EQ(model->helperStatus(), c.status);
        f.advance(1ms);
        EXPECT_EQ(model->helperStatus(), AdvancedPreferencesModel::HelperStatus::Hidden);
    }
}

// The helper refuses the release when the filter is off already (as pfctl
// does): the switch stuck on, with an error, and only a reset turned it off.
TEST(AdvancedKillSwitchTest, TurningOffStoresOffAtOnceWhateverTheHelperAnswers) {
    const struct {
        const char* name;
        HelperReply reply;
        bool paneClosesFirst;
    } cases[] = {
        {"released", HelperReply::fromNumber(0), false},
        {"filter off already", HelperReply::fromNumber(1), false},
        {"helper unreachable", HelperReply::failed(), false},
        {"pane closed before the answer", HelperReply::fromNumber(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        f.preservedPreferences().setEnableIKS(true);
        f.helper->reply = c.reply;
        auto model = f.makeAdvanced();
        model->setKillSwitch(false);
        // Nothing waits for the helper.
        EXPECT_FALSE(model->enableIKS());
        EXPECT_FALSE(model->killSwitchBusy());
        const auto toggles = f.eventsNamed(QStringLiteral("app_toggle_iks"));
        ASSERT_EQ(toggles.size(), 1u);
        EXPECT_EQ(toggles.front().properties.value(QStringLiteral("status")), QStringLiteral("disabled"));
        if (c.paneClosesFirst)
            model.reset();
        f.run();
        EXPECT_EQ(f.helper->commands(), QStringList{QStringLiteral("disableFirewall")})
            << "the release is asked for even when no rule is loaded";
        EXPECT_FALSE(f.preservedPreferences().enableIKS());
        EXPECT_TRUE(f.presenter->shown.empty()) << "the helper's answer is not the user's concern";
        EXPECT_EQ(f.eventsNamed(QStringLiteral("app_toggle_iks")).size(), 1u);
        if (model) {
            model->setKillSwitch(false);
            f.run();
            EXPECT_EQ(f.helper->commands().size(), 1) << "off again changes nothing";
        }
    }
}

// A tab switch or the window shown again deletes the pane while the helper
// is asked or installed (the authorisation prompt may stay open): the
// answer was dropped, the helper installed and the kill switch left off.
TEST(AdvancedKillSwitchTest, TheOutcomeIsStoredWhenThePaneGoesBeforeItAndTheNextPaneShowsIt) {
    const struct {
        const char* name;
        bool helperAnswers;
        std::optional<bool> installs; // none: no installation
        bool paneGoesDuringInstallation; // else before the helper answers
        bool on;
        QStringList events;
    } cases[] = {
        {"helper present", true, std::nullopt, false, true, {QStringLiteral("app_toggle_iks enabled")}},
        {"installed, pane gone before the helper answered", false, true, false, true,
         {QStringLiteral("app_toggle_iks enabled"), QStringLiteral("app_helpertool true")}},
        {"installed, pane gone while the prompt was open", false, true, true, true,
         {QStringLiteral("app_toggle_iks enabled"), QStringLiteral("app_helpertool true")}},
        {"not installable, pane gone while the prompt was open", false, false, true, false,
         {QStringLiteral("app_helpertool false")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        f.helper->reply = c.helperAnswers ? HelperReply::fromText(QStringLiteral("1.0")) : HelperReply::failed();
        auto first = f.makeAdvanced();
        first->setKillSwitch(true);
        if (c.paneGoesDuringInstallation) {
            f.run();
            ASSERT_EQ(f.installer->starts, 1);
        }
        first.reset();
        // The pane made next waits too, and turning the switch there again
        // asks nothing more.
        auto next = f.makeAdvanced();
        EXPECT_TRUE(next->killSwitchBusy());
        next->setKillSwitch(true);
        f.run();
        EXPECT_EQ(f.helper->commands(), QStringList{QStringLiteral("getVersion")});
        if (c.installs) {
            EXPECT_EQ(f.installer->starts, 1);
            ASSERT_TRUE(f.installer->finished);
            f.installer->finished(*c.installs, QString());
        }
        EXPECT_FALSE(next->killSwitchBusy());
        EXPECT_EQ(f.preservedPreferences().enableIKS(), c.on);
        EXPECT_EQ(next->enableIKS(), c.on);
        const auto status = !c.installs ? AdvancedPreferencesModel::HelperStatus::Hidden
                            : *c.installs ? AdvancedPreferencesModel::HelperStatus::Installed
                                          : AdvancedPreferencesModel::HelperStatus::NotInstalled;
        EXPECT_EQ(next->helperStatus(), status);
        EXPECT_EQ(f.killSwitchEvents(), c.events);
    }
}

// With no pane left at all, not even one sharing the wait, the outcome is
// still stored and sent.
TEST(AdvancedKillSwitchTest, TheOutcomeIsStoredWhenNoPaneIsLeft) {
    const struct {
        const char* name;
        bool helperAnswers;
        QStringList events;
    } cases[] = {
        {"helper present", true, {QStringLiteral("app_toggle_iks enabled")}},
        {"installed", false, {QStringLiteral("app_toggle_iks enabled"), QStringLiteral("app_helpertool true")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesWorld f;
        f.helper->reply = c.helperAnswers ? HelperReply::fromText(QStringLiteral("1.0")) : HelperReply::failed();
        f.activation.reset(); // the model's own, gone with it
        auto model = f.makeAdvanced();
        model->setKillSwitch(true);
        if (!c.helperAnswers) {
            f.run();
            ASSERT_EQ(f.installer->starts, 1);
        }
        model.reset();
        if (!c.helperAnswers)
            f.installer->finished(true, QString());
        f.run();
        EXPECT_TRUE(f.preservedPreferences().enableIKS());
        EXPECT_EQ(f.killSwitchEvents(), c.events);
    }
}

TEST_F(AdvancedTest, PingAnnouncesItsValueAndTheSwitchesFollowAReset) {
    NotificationRecorder ping(center, {QString::fromLatin1(AdvancedPreferencesModel::EnablePingChangedNotification)});
    auto model = makeAdvanced();
    model->setEnablePing(true);
    model->setPersonaliseServer(true);
    ASSERT_EQ(ping.entries.size(), 1u);
    EXPECT_EQ(*ping.entries.front().objectAs<bool>(), true);

    int redraws = 0;
    QObject::connect(model.get(), &AdvancedPreferencesModel::changed, [&redraws] { ++redraws; });
    model->clearPreferences();
    answerLast(AlertDescription::FirstButton);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(model->enablePing());
    EXPECT_FALSE(model->personaliseServer());
}

TEST_F(AdvancedTest, ClearingWhileDiallingOnlyExplains) {
    setUpKeel();
    keel().connect(request(countryRow(QStringLiteral("US"), QStringLiteral("United States"))));
    run();
    ASSERT_EQ(sdk->getCurrentVPNStatus(), 2);
    auto model = makeAdvanced();
    model->setEnablePing(true);
    model->clearPreferences();
    EXPECT_EQ(lastTitle(), L10n::text("clear.preference.alert.connected.title"));
    answerLast(AlertDescription::FirstButton);
    EXPECT_TRUE(model->enablePing());
}

} // namespace
