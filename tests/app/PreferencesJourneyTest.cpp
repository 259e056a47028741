// The preferences in the running application: Ctrl+, in the main window
// opens one preferences window; start at log-in turned off stays off across
// a restart of the program; clearing the settings brings the login item
// back.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"

#include <AppPreferences.h>
#include <BundleInfo.h>
#include <GeneralViewController.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <PreferencesWiring.h>
#include <PreservedPreferences.h>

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
        app->showPreferences();
        run();
        PreferencesWindowController* window = app->preferences()->window();
        return window ? qobject_cast<GeneralViewController*>(window->preferences()->pane()) : nullptr;
    }

    QString launcherId;
};

TEST_F(PreferencesJourneyTest, CtrlCommaInTheMainWindowOpensOnePreferencesWindow) {
    ASSERT_TRUE(start());
    QShortcut* shortcut = nullptr;
    for (QShortcut* candidate : app->mainWindow()->findChildren<QShortcut*>()) {
        if (candidate->key() == QKeySequence(Qt::CTRL | Qt::Key_Comma))
            shortcut = candidate;
    }
    ASSERT_TRUE(shortcut);
    emit shortcut->activated();
    emit shortcut->activated();
    run();
    ASSERT_EQ(preferencesWindows().size(), 1);
    EXPECT_TRUE(preferencesWindows().front()->isVisible());
    EXPECT_NE(qobject_cast<GeneralViewController*>(preferencesWindows().front()->preferences()->pane()), nullptr);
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
    EXPECT_EQ(alerts->last().title, L10n::text("alert.title.error"));
}

} // namespace
