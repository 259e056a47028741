// The preferences in the running application: Ctrl+, in the main window
// opens one preferences window; start at log-in turned off stays off across
// a restart of the program; clearing the settings brings the login item
// back; every label shows whole in the window and in the main window.
#include "AppJourney.h"
#include "PrivateSessionBusCheck.h"
#include "Screenshot.h"
#include "WaitUntil.h"

#include <AppMainTab.h>
#include <AppPreferences.h>
#include <BundleInfo.h>
#include <GeneralViewController.h>
#include <L10n.h>
#include <MainWindowController.h>
#include <PreferencesModel.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <PreferencesWiring.h>
#include <PreservedPreferences.h>
#include <ShellNavigation.h>
#include <SupportButton.h>
#include <SystemExtensionStatus.h>
#include <Theme.h>
#include <UserDefaults.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <string>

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

// Every label and button of every pane shows its text whole, in the
// preferences window and in the main window's page (where Connection
// details' Change opens them), in either appearance: no text is wider than
// its control (a wrapping one is tall enough for its lines), and no control
// reaches past what holds it.
class PreferencesLabelsJourneyTest : public PreferencesJourneyTest,
                                     public ::testing::WithParamInterface<Appearance> {
public:
    // How the text of `widget` is cut in `window`; empty when it shows whole.
    static std::string cut(const QWidget& widget, const QWidget& window) {
        if (widget.hasHeightForWidth() && widget.height() < widget.heightForWidth(widget.width()))
            return "its lines need " + std::to_string(widget.heightForWidth(widget.width())) +
                   " px of height, it has " + std::to_string(widget.height());
        if (!widget.hasHeightForWidth() && widget.width() < widget.sizeHint().width())
            return "it needs " + std::to_string(widget.sizeHint().width()) + " px of width, it has " +
                   std::to_string(widget.width());
        const QRect whole(widget.mapTo(&window, QPoint()), widget.size());
        QRect shown = whole & window.rect();
        for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
             parent = parent->parentWidget())
            shown &= QRect(parent->mapTo(&window, QPoint()), parent->size());
        if (shown != whole)
            return "it reaches past what holds it: " + std::to_string(shown.width()) + " of " +
                   std::to_string(whole.width()) + " px show";
        return {};
    }

    // Goes through the panes of `preferences` and checks every text.
    void expectWholeTexts(PreferencesViewController& preferences, const char* place) {
        QWidget& window = *preferences.window();
        for (int tab = 0; tab < PreferencesModel::TabCount; ++tab) {
            preferences.tabButton(static_cast<PreferencesModel::Tab>(tab))->click();
            advance(std::chrono::milliseconds(300));
            ASSERT_NE(preferences.pane(), nullptr);
            for (QWidget* widget : preferences.findChildren<QWidget*>()) {
                QString text;
                if (const auto* label = qobject_cast<QLabel*>(widget))
                    text = label->text();
                else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
                    text = button->text();
                if (text.trimmed().isEmpty() || !widget->isVisible())
                    continue;
                const std::string how = cut(*widget, window);
                EXPECT_TRUE(how.empty())
                    << place << ", " << PreferencesModel::titleKey(static_cast<PreferencesModel::Tab>(tab))
                    << " (" << (Theme::isDark() ? "dark" : "light") << "): \"" << text.left(60).toStdString()
                    << "\" is cut: " << how;
            }
        }
    }
};

TEST_P(PreferencesLabelsJourneyTest, EveryLabelShowsWholeInTheWindowAndInTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(startOnDashboard(GetParam()));
    extensionsReady();
    // Chosen by hand: the protocol pane shows its fall-back switch too.
    PreservedPreferences().setAutomaticProtocol(false);

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(AppMainTab::Prefences));
    PreferencesViewController* embedded = nullptr;
    for (PreferencesViewController* candidate :
         app->mainWindow()->findChildren<PreferencesViewController*>()) {
        if (candidate->isVisible())
            embedded = candidate;
    }
    ASSERT_NE(embedded, nullptr) << "the main window shows no preferences";
    ASSERT_NO_FATAL_FAILURE(expectWholeTexts(*embedded, "in the main window"));
    embedded->tabButton(PreferencesModel::Protocol)->click();
    advance(std::chrono::milliseconds(300));
    Screenshot::save(*app->mainWindow(),
                     QStringLiteral("preferences-protocol-embedded-%1")
                         .arg(Theme::isDark() ? QStringLiteral("dark") : QStringLiteral("light")));

    app->showPreferences(PreferencesPane::General);
    run();
    PreferencesWindowController* window = app->preferences()->window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_NO_FATAL_FAILURE(expectWholeTexts(*window->preferences(), "in the preferences window"));
    window->preferences()->tabButton(PreferencesModel::Protocol)->click();
    advance(std::chrono::milliseconds(300));
    Screenshot::save(*window, QStringLiteral("preferences-protocol-window-%1")
                                  .arg(Theme::isDark() ? QStringLiteral("dark") : QStringLiteral("light")));
}

INSTANTIATE_TEST_SUITE_P(Appearances, PreferencesLabelsJourneyTest,
                         ::testing::Values(Appearance::light, Appearance::dark),
                         [](const ::testing::TestParamInfo<Appearance>& info) {
                             return std::string(info.param == Appearance::dark ? "Dark" : "Light");
                         });

} // namespace
