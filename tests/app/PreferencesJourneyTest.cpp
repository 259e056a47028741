// The preferences in the running application: Ctrl+, in the main window
// opens one preferences window; start at log-in turned off stays off across
// a restart of the program; clearing the settings brings the login item
// back.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "WaitUntil.h"

#include <AppPreferences.h>
#include <BundleInfo.h>
#include <GeneralViewController.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <PreferencesWiring.h>
#include <PreservedPreferences.h>
#include <ShellNavigation.h>
#include <SystemExtensionStatus.h>
#include <UserDefaults.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {

class PreferencesJourneyTest : public AppJourney {
public:
    void SetUp() override {
        HV_REQUIRE_PRIVATE_SESSION_BUS(bus);
        launcherId = BundleInfo::main().value(QString::fromLatin1(BundleInfo::LauncherBundleIdentifierKey));
        QDir().mkpath(folders.path() + QStringLiteral("/loginitems"));
        QFile entry(folders.path() + QStringLiteral("/loginitems/") + launcherId + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=HarborlineVPN\nExec=/usr/libexec/launcher\n");
    }

    bool autostartEntryExists() const {
        return QFile::exists(folders.path() + QStringLiteral("/autostart/") + launcherId + QStringLiteral(".desktop"));
    }

    QList<PreferencesWindowController*> preferencesWindows() const {
        QList<PreferencesWindowController*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<PreferencesWindowController*>(widget))
                found.append(window);
        }
        return found;
    }

    GeneralViewController* generalPane() {
        app->showPreferences(PreferencesPane::General);
        run();
        PreferencesWindowController* window = app->preferences()->window();
        return window ? qobject_cast<GeneralViewController*>(window->preferences()->pane()) : nullptr;
    }

    QShortcut* preferencesShortcut() const {
        for (QShortcut* candidate : app->mainWindow()->findChildren<QShortcut*>()) {
            if (candidate->key() == QKeySequence(Qt::CTRL | Qt::Key_Comma))
                return candidate;
        }
        return nullptr;
    }

    // Both VPN system extensions ready, as a signed-in application has them:
    // the preferences window then opens where it was asked to.
    static void extensionsReady() {
        for (const char* key : {AppPreferences::OpenVPNSystemExtensionStatusKey, AppPreferences::WgSystemExtensionStatusKey})
            AppPreferences().setExtensionStatus(SystemExtensionStatus::activated, QString::fromLatin1(key));
    }

    QString launcherId;
};

TEST_F(PreferencesJourneyTest, CtrlCommaInTheMainWindowOpensOnePreferencesWindow) {
    signIn();
    ASSERT_TRUE(start());
    extensionsReady();
    QShortcut* shortcut = preferencesShortcut();
    ASSERT_TRUE(shortcut);
    emit shortcut->activated();
    emit shortcut->activated();
    run();
    ASSERT_EQ(preferencesWindows().size(), 1);
    EXPECT_TRUE(preferencesWindows().front()->isVisible());
    EXPECT_NE(qobject_cast<GeneralViewController*>(preferencesWindows().front()->preferences()->pane()), nullptr);
}

// A screen's request for the preferences (the failure bar's "Change
// protocol" and "Advanced", troubleshooting's switch of protocol) opened
// them on General.
TEST_F(PreferencesJourneyTest, AScreensRequestOpensThePreferencesWindowOnThePaneAskedFor) {
    signIn();
    ASSERT_TRUE(start());
    extensionsReady();
    struct Case {
        const char* name;
        std::optional<PreferencesPane> asked;
        const char* paneClass;
    };
    const Case cases[] = {
        {"protocols", PreferencesPane::Protocols, "ProtocolsViewController"},
        {"advanced", PreferencesPane::Advanced, "AdvancedPreferencesController"},
        {"none, both extensions ready", std::nullopt, "AdvancedPreferencesController"},
        {"protocols again", PreferencesPane::Protocols, "ProtocolsViewController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellNavigation::showPreferences(c.asked);
        run();
        ASSERT_EQ(preferencesWindows().size(), 1);
        PreferencesWindowController* window = preferencesWindows().front();
        EXPECT_TRUE(window->isVisible());
        ASSERT_NE(window->preferences()->pane(), nullptr);
        EXPECT_STREQ(window->preferences()->pane()->metaObject()->className(), c.paneClass);
    }
}

// Signed out, Ctrl+, and a screen's request opened the preferences: their
// changes were stored under no user name (".launchOnStartUp") and the
// start-at-login switch edited the autostart.
TEST_F(PreferencesJourneyTest, SignedOutNothingOpensThePreferences) {
    // No offer: an offer's page reads (and so stores) the update switch's
    // default whenever its routing comes round, which may be mid-comparison.
    offerNoUpdate();
    ASSERT_TRUE(start());
    extensionsReady();
    run();
    // The start-up's version check stores what it heard: waited for, so that
    // only what the requests below store is compared.
    ASSERT_TRUE(waitUntil([] {
        return UserDefaults::standard().contains(QString::fromLatin1(AppPreferences::UpdateAvailableKey));
    }));
    run();
    const bool autostartBefore = autostartEntryExists();
    const QStringList keysBefore = UserDefaults::standard().keys();
    QShortcut* shortcut = preferencesShortcut();
    ASSERT_TRUE(shortcut);
    emit shortcut->activated();
    ShellNavigation::showPreferences(PreferencesPane::General);
    ShellNavigation::showPreferences(std::nullopt);
    run();
    EXPECT_TRUE(preferencesWindows().isEmpty());
    EXPECT_EQ(app->preferences()->window(), nullptr);
    EXPECT_EQ(autostartEntryExists(), autostartBefore);
    for (const QString& key : UserDefaults::standard().keys())
        EXPECT_TRUE(keysBefore.contains(key)) << "a setting stored signed out: " << key.toStdString();
}

TEST_F(PreferencesJourneyTest, StartAtLogInOffSurvivesARestartAndAResetTurnsItBackOn) {
    signIn();
    ASSERT_TRUE(start());
    EXPECT_TRUE(autostartEntryExists());
    GeneralViewController* general = generalPane();
    ASSERT_TRUE(general);
    ASSERT_TRUE(general->startOnLaunchSwitch()->isChecked());
    general->startOnLaunchSwitch()->click();
    EXPECT_FALSE(autostartEntryExists());

    alerts->shown.clear();
    app.reset();
    ASSERT_TRUE(start());
    EXPECT_FALSE(autostartEntryExists());
    general = generalPane();
    ASSERT_TRUE(general);
    EXPECT_FALSE(general->startOnLaunchSwitch()->isChecked());

    general->clearButton()->click();
    ASSERT_EQ(alerts->last().title, L10n::text("clear.preference.alert.title"));
    alerts->last().respond(AlertDescription::FirstButton);
    run();
    EXPECT_TRUE(autostartEntryExists());
    EXPECT_TRUE(general->startOnLaunchSwitch()->isChecked());
}

TEST_F(PreferencesJourneyTest, KeepAwakeWithoutLogindBacksOutAndSaysSo) {
    signIn();
    ASSERT_TRUE(start());
    GeneralViewController* general = generalPane();
    ASSERT_TRUE(general);
    general->preventSleepSwitch()->click();
    EXPECT_FALSE(general->preventSleepSwitch()->isChecked());
    EXPECT_FALSE(PreservedPreferences().preventSleep());
    EXPECT_EQ(alerts->last().title, L10n::text("settings.keep-awake-unavailable.alert.title"));
    EXPECT_EQ(alerts->last().message, L10n::text("settings.keep-awake-unavailable.alert.message"));
}

} // namespace
