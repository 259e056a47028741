// The preferences through their real widgets (offscreen): tabs, the General
// pane's switches backing out of refused changes, the language sheet, the
// Protocol pane's radio pair around its questions and the kill switch
// waiting for the helper tool.
#include "PreferencesFixture.h"

#include <AdvancedPreferencesController.h>
#include <AppPalette.h>
#include <AssetCatalog.h>
#include <GeneralViewController.h>
#include <L10n.h>
#include <LanguagesController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <ProtocolPopUpButton.h>
#include <ProtocolsViewController.h>
#include <SupportButton.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

class PreferencesScreenTest : public PreferencesFixture {
public:
    // The preferences shown, on the tab they open with.
    PreferencesViewController& open() {
        screen = std::make_unique<PreferencesViewController>(environment());
        screen->resize(460, 620);
        screen->show();
        return *screen;
    }
    template <typename Pane>
    Pane* pane() {
        return qobject_cast<Pane*>(screen->pane());
    }
    std::unique_ptr<PreferencesViewController> screen;
};

TEST_F(PreferencesScreenTest, OpensOnGeneralOrOnProtocolWhenTheDetailsAskedAndMarksAnUnreadyExtension) {
    setExtensionStates(1, 3);
    open();
    EXPECT_NE(pane<GeneralViewController>(), nullptr);
    EXPECT_TRUE(screen->protocolDotShown());

    screen->tabButton(PreferencesModel::Advanced)->click();
    EXPECT_NE(pane<AdvancedPreferencesController>(), nullptr);
    screen->tabButton(PreferencesModel::Languages)->click();
    EXPECT_NE(screen->pane()->findChild<LanguagesController*>(), nullptr);

    setExtensionStates(1, 1);
    EXPECT_FALSE(screen->protocolDotShown());
    setExtensionStates(1, 9);
    EXPECT_TRUE(screen->protocolDotShown()) << "an unknown state is not ready";

    screen->hide();
    preservedPreferences().setIsFromDetail(true);
    screen->show();
    EXPECT_NE(pane<ProtocolsViewController>(), nullptr);
    EXPECT_EQ(screen->model().currentTab(), PreferencesModel::Protocol);
}

// The protocol tab's mark is painted in the red of the appearance that
// shows, also when the appearance changes while the preferences are open.
TEST_F(PreferencesScreenTest, TheProtocolTabsMarkFollowsTheAppearance) {
    setExtensionStates(1, 3);
    const QPalette before = QApplication::palette();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "to dark" : "to light");
        QApplication::setPalette(AppPalette::make(!dark));
        open();
        QApplication::setPalette(AppPalette::make(dark));
        QCoreApplication::processEvents();
        auto* mark = screen->findChild<QLabel*>(QStringLiteral("protocolDot"));
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(screen->protocolDotShown());
        const QImage painted = mark->grab().toImage();
        EXPECT_EQ(painted.pixelColor(painted.rect().center()).rgb(),
                  AssetCatalog::main().color(QStringLiteral("Error"), dark).rgb());
    }
    QApplication::setPalette(before);
}

// The preferences window opens on the pane it is asked for; asked for none,
// on the protocol pane while a VPN system extension is not ready (status 1),
// else where the preferences come up.
TEST_F(PreferencesScreenTest, TheWindowOpensOnThePaneAskedFor) {
    struct Case {
        const char* name;
        std::optional<PreferencesModel::Tab> asked;
        std::optional<qint64> openVpn;
        std::optional<qint64> wireGuard;
        PreferencesModel::Tab shown;
    };
    const Case cases[] = {
        {"protocols asked", PreferencesModel::Protocol, 1, 1, PreferencesModel::Protocol},
        {"advanced asked, an extension not ready", PreferencesModel::Advanced, 1, 0, PreferencesModel::Advanced},
        {"none asked, both ready", std::nullopt, 1, 1, PreferencesModel::General},
        {"none asked, OpenVPN not ready", std::nullopt, 0, 1, PreferencesModel::Protocol},
        {"none asked, WireGuard not ready", std::nullopt, 1, 0, PreferencesModel::Protocol},
        {"none asked, no status stored", std::nullopt, std::nullopt, 1, PreferencesModel::Protocol},
        {"none asked, an unknown status", std::nullopt, 7, 1, PreferencesModel::Protocol},
        {"none asked, both waiting", std::nullopt, 3, 3, PreferencesModel::Protocol},
    };
    const auto paneOf = [](PreferencesWindowController& window) -> std::optional<PreferencesModel::Tab> {
        QWidget* pane = window.preferences()->pane();
        if (qobject_cast<GeneralViewController*>(pane))
            return PreferencesModel::General;
        if (qobject_cast<ProtocolsViewController*>(pane))
            return PreferencesModel::Protocol;
        if (qobject_cast<AdvancedPreferencesController*>(pane))
            return PreferencesModel::Advanced;
        return std::nullopt;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->remove(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey));
        defaults->remove(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey));
        if (c.openVpn)
            defaults->setInteger(QString::fromLatin1(AppPreferences::OpenVPNSystemExtensionStatusKey), *c.openVpn);
        if (c.wireGuard)
            defaults->setInteger(QString::fromLatin1(AppPreferences::WgSystemExtensionStatusKey), *c.wireGuard);
        PreferencesWindowController window(environment());
        window.present(c.asked);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(paneOf(window), c.shown);
        // Asked again while it shows: the pane changes in place.
        window.present(PreferencesModel::Advanced);
        EXPECT_EQ(paneOf(window), PreferencesModel::Advanced);
    }
}

TEST_F(PreferencesScreenTest, EscapeAndCtrlWCloseTheWindow) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        PreferencesWindowController window(environment());
        window.present();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keySequence(&window, keys);
        EXPECT_FALSE(window.isVisible());
    }
}

// Escape with a pop-up list open (the Appearance choice) closes the pop-up
// alone; the next Escape closes the window.
TEST_F(PreferencesScreenTest, EscapeOnAnOpenPopUpClosesOnlyThePopUp) {
    PreferencesWindowController window(environment());
    window.present(PreferencesModel::General);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* general = qobject_cast<GeneralViewController*>(window.preferences()->pane());
    ASSERT_NE(general, nullptr);
    QComboBox* appearance = general->appearanceOptions();
    const int chosen = appearance->currentIndex();
    appearance->setFocus(Qt::OtherFocusReason);
    appearance->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the pop-up did not open";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));

    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the pop-up stays open";
    EXPECT_TRUE(window.isVisible()) << "Escape on the pop-up closed the window";
    EXPECT_EQ(appearance->currentIndex(), chosen);

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape after the pop-up closed does not close the window";
}

TEST_F(PreferencesScreenTest, ARefusedLoginItemPutsTheSwitchBackAndSaysSo) {
    open();
    auto* general = pane<GeneralViewController>();
    ASSERT_TRUE(general->startOnLaunchSwitch()->isChecked());
    effects->loginItemWorks = false;
    general->startOnLaunchSwitch()->click();
    EXPECT_TRUE(general->startOnLaunchSwitch()->isChecked());
    EXPECT_TRUE(preservedPreferences().launchOnStartUp());
    EXPECT_EQ(lastTitle(), L10n::text("alert.title.error"));
}

TEST_F(PreferencesScreenTest, AutoConnectRowsFollowTheSwitchAndTheOptionAndClearingResetsThem) {
    open();
    auto* general = pane<GeneralViewController>();
    EXPECT_TRUE(general->autoConnectOptionRow()->isHidden());
    general->autoConnectSwitch()->click();
    EXPECT_FALSE(general->autoConnectOptionRow()->isHidden());
    EXPECT_TRUE(general->autoConnectLocationRow()->isHidden());

    emit general->autoConnectOptions()->activated(GeneralModel::SpecificLocation);
    EXPECT_FALSE(general->autoConnectLocationRow()->isHidden());
    EXPECT_EQ(general->autoConnectLocationLabel()->text(), QStringLiteral("United States"));

    general->clearButton()->click();
    answerLast(AlertDescription::FirstButton);
    EXPECT_FALSE(general->autoConnectSwitch()->isChecked());
    EXPECT_TRUE(general->autoConnectOptionRow()->isHidden());
    EXPECT_EQ(general->autoConnectOptions()->currentIndex(), 0);
}

TEST_F(PreferencesScreenTest, TheLanguageSheetChangesOnlyToAnotherLanguageAndAsksToRestart) {
    open();
    auto* general = pane<GeneralViewController>();
    EXPECT_EQ(general->languageLabel()->text(), QStringLiteral("American English"));
    general->changeLanguageButton()->click();
    ASSERT_TRUE(general->sheet());
    auto* picker = general->sheet()->findChild<LanguagesController*>();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->changeButton()->isEnabled());
    picker->list()->setCurrentRow(1);
    ASSERT_TRUE(picker->changeButton()->isEnabled());
    picker->changeButton()->click();

    EXPECT_EQ(appPreferences().preferredLanguageCode(), QStringLiteral("de"));
    EXPECT_EQ(general->languageLabel()->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(lastTitle(), L10n::text("setting.change.language.alert.title"));
    answerLast(AlertDescription::FirstButton);
    EXPECT_EQ(relaunches, 1);
}

TEST_F(PreferencesScreenTest, TheRadioPairWaitsForTheReconnectAnswerAndShowsWhatWasStored) {
    connectTo(countryRow(QStringLiteral("US"), QStringLiteral("United States")));
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::IKEv2);
    preservedPreferences().setIsFromDetail(true);
    open();
    auto* protocols = pane<ProtocolsViewController>();
    ASSERT_TRUE(protocols);
    EXPECT_TRUE(protocols->manualButton()->isChecked());
    EXPECT_EQ(protocols->protocolPopup()->currentText(), QStringLiteral("IKEv2"));
    // The chosen radio again: nothing to ask.
    protocols->manualButton()->click();
    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_TRUE(protocols->manualButton()->isChecked());

    protocols->automaticButton()->click();
    EXPECT_FALSE(protocols->automaticButton()->isEnabled());
    EXPECT_FALSE(protocols->manualButton()->isEnabled());
    answerLast(AlertDescription::SecondButton);
    EXPECT_TRUE(protocols->manualButton()->isChecked());
    EXPECT_TRUE(protocols->automaticButton()->isEnabled());

    const auto before = dialled().size();
    protocols->automaticButton()->click();
    answerLast(AlertDescription::FirstButton);
    run();
    EXPECT_TRUE(protocols->automaticButton()->isChecked());
    EXPECT_FALSE(protocols->manualButton()->isChecked());
    EXPECT_TRUE(protocols->manualButton()->isEnabled());
    EXPECT_EQ(dialled().size(), before + 1);

    protocols->manualButton()->click();
    answerLast(AlertDescription::SecondButton);
    EXPECT_TRUE(protocols->automaticButton()->isChecked());
    EXPECT_TRUE(preservedPreferences().automaticProtocol());
}

TEST_F(PreferencesScreenTest, TheKillSwitchWaitsForTheHelperToTurnOnAndShowsItsStatusForTwoSeconds) {
    helper->reply = HelperReply::failed();
    open();
    screen->tabButton(PreferencesModel::Advanced)->click();
    auto* advanced = pane<AdvancedPreferencesController>();
    ASSERT_TRUE(advanced);
    advanced->killSwitch()->click();
    run();
    ASSERT_EQ(installer->starts, 1);
    EXPECT_FALSE(advanced->killSwitch()->isEnabled());
    EXPECT_FALSE(advanced->killSwitch()->isChecked());
    installer->progress(QStringLiteral("Waiting for authorisation"));
    EXPECT_EQ(advanced->helperStatusLabel()->text(), QStringLiteral("Waiting for authorisation"));

    installer->finished(true, QString());
    EXPECT_TRUE(advanced->killSwitch()->isChecked());
    EXPECT_TRUE(advanced->killSwitch()->isEnabled());
    EXPECT_EQ(advanced->helperStatusLabel()->text(), L10n::text("helpertool.installed"));
    EXPECT_FALSE(advanced->helperStatusLabel()->isHidden());
    advance(2s);
    EXPECT_TRUE(advanced->helperStatusLabel()->isHidden());

    // Off at once, whatever the helper answers (here: the filter was off).
    helper->reply = HelperReply::fromNumber(1);
    advanced->killSwitch()->click();
    EXPECT_FALSE(advanced->killSwitch()->isChecked());
    EXPECT_TRUE(advanced->killSwitch()->isEnabled());
    EXPECT_FALSE(preservedPreferences().enableIKS());
    run();
    EXPECT_FALSE(advanced->killSwitch()->isChecked());
    EXPECT_FALSE(preservedPreferences().enableIKS());
    EXPECT_TRUE(presenter->shown.empty()) << "no error for a release the helper refused";
}

// The kill switch turned on, then its pane deleted before the helper's
// answer or the installation's outcome came: a tab switch, or the window
// closed and shown again while the authorisation prompt was open. The
// outcome was dropped (the helper installed, the switch left off); it is
// stored and sent, and the Advanced pane shown then shows it.
TEST(PreferencesKillSwitchScreenTest, TheOutcomeOutlivesThePaneThatAskedForIt) {
    const struct {
        const char* name;
        bool helperPresent;
        std::optional<bool> installs; // none: no installation
        bool on;
        QStringList events;
    } arrivals[] = {
        {"the helper's answer: present", true, std::nullopt, true, {QStringLiteral("app_toggle_iks enabled")}},
        {"the installation's outcome: installed", false, true, true,
         {QStringLiteral("app_toggle_iks enabled"), QStringLiteral("app_helpertool true")}},
        {"the installation's outcome: not installed", false, false, false, {QStringLiteral("app_helpertool false")}},
    };
    enum class Move { TabSwitch, TabSwitchAndBack, WindowShownAgain, WindowShownAgainOnGeneral };
    const struct {
        const char* name;
        Move move;
    } moves[] = {
        {"after a tab switch", Move::TabSwitch},
        {"after a tab switch and back", Move::TabSwitchAndBack},
        {"after the window was closed and opened again", Move::WindowShownAgain},
        {"after the window was closed and opened again on General", Move::WindowShownAgainOnGeneral},
    };
    for (const auto& arrival : arrivals) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(arrival.name) + ", " + m.name);
            PreferencesWorld f;
            f.helper->reply =
                arrival.helperPresent ? HelperReply::fromText(QStringLiteral("1.0")) : HelperReply::failed();
            PreferencesWindowController window(f.environment());
            window.present(PreferencesModel::Advanced);
            const auto advanced = [&window] {
                return qobject_cast<AdvancedPreferencesController*>(window.preferences()->pane());
            };
            QPointer<AdvancedPreferencesController> asked = advanced();
            ASSERT_TRUE(asked);
            asked->killSwitch()->click();
            if (arrival.installs) {
                // The helper is missing: the authorisation prompt opens and stays.
                f.run();
                ASSERT_EQ(f.installer->starts, 1);
            }

            switch (m.move) {
            case Move::TabSwitch:
                window.preferences()->tabButton(PreferencesModel::General)->click();
                break;
            case Move::TabSwitchAndBack:
                window.preferences()->tabButton(PreferencesModel::General)->click();
                window.preferences()->tabButton(PreferencesModel::Advanced)->click();
                break;
            case Move::WindowShownAgain:
                window.close();
                window.present(PreferencesModel::Advanced);
                break;
            case Move::WindowShownAgainOnGeneral:
                window.close();
                window.present(PreferencesModel::General);
                break;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(asked.isNull()) << "the pane that asked is gone";
            // A pane shown meanwhile waits with it.
            const bool paneShownAtTheOutcome = advanced() != nullptr;
            if (paneShownAtTheOutcome) {
                EXPECT_FALSE(advanced()->killSwitch()->isEnabled());
            }

            if (arrival.installs)
                f.installer->finished(*arrival.installs, QString());
            f.run();
            if (!advanced())
                window.preferences()->tabButton(PreferencesModel::Advanced)->click();

            EXPECT_EQ(f.preservedPreferences().enableIKS(), arrival.on);
            EXPECT_EQ(f.killSwitchEvents(), arrival.events);
            ASSERT_TRUE(advanced());
            EXPECT_EQ(advanced()->killSwitch()->isChecked(), arrival.on);
            EXPECT_TRUE(advanced()->killSwitch()->isEnabled());
            if (arrival.installs && paneShownAtTheOutcome) {
                EXPECT_EQ(advanced()->helperStatusLabel()->text(),
                          L10n::text(*arrival.installs ? "helpertool.installed" : "helpertool.not.installed"));
                EXPECT_FALSE(advanced()->helperStatusLabel()->isHidden());
            }
        }
    }
}

// A screen reader turns a box or a radio with its toggle action, which is
// no click: the setting follows as it does for a click.
TEST_F(PreferencesScreenTest, AScreenReaderTurnsEachSwitchAsAClickDoes) {
    helper->reply = HelperReply::fromText(QStringLiteral("1.0"));
    struct Case {
        const char* name;
        PreferencesModel::Tab tab;
        std::function<QAbstractButton*(QWidget*)> button;
        std::function<bool()> stored;
        bool wanted;
    };
    const auto general = [](QWidget* pane) { return qobject_cast<GeneralViewController*>(pane); };
    const auto advanced = [](QWidget* pane) { return qobject_cast<AdvancedPreferencesController*>(pane); };
    const auto protocols = [](QWidget* pane) { return qobject_cast<ProtocolsViewController*>(pane); };
    PreservedPreferences stored = preservedPreferences();
    const Case cases[] = {
        {"start at login", PreferencesModel::General,
         [&](QWidget* pane) { return general(pane)->startOnLaunchSwitch(); },
         [&] { return stored.launchOnStartUp(); }, false},
        {"keep awake", PreferencesModel::General, [&](QWidget* pane) { return general(pane)->preventSleepSwitch(); },
         [&] { return stored.preventSleep(); }, true},
        {"ping", PreferencesModel::Advanced, [&](QWidget* pane) { return advanced(pane)->pingSwitch(); },
         [&] { return stored.enablePing(); }, !stored.enablePing()},
        {"kill switch on", PreferencesModel::Advanced, [&](QWidget* pane) { return advanced(pane)->killSwitch(); },
         [&] { return stored.enableIKS(); }, true},
        {"kill switch off", PreferencesModel::Advanced, [&](QWidget* pane) { return advanced(pane)->killSwitch(); },
         [&] { return stored.enableIKS(); }, false},
        {"choose a protocol", PreferencesModel::Protocol,
         [&](QWidget* pane) { return protocols(pane)->manualButton(); },
         [&] { return !stored.automaticProtocol(); }, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->tabButton(c.tab)->click();
        QAbstractButton* button = c.button(screen->pane());
        ASSERT_TRUE(button);
        ASSERT_NE(c.stored(), c.wanted);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        run();
        if (!presenter->shown.empty())
            answerLast(AlertDescription::FirstButton);
        run();
        EXPECT_EQ(c.stored(), c.wanted);
        EXPECT_EQ(c.button(screen->pane())->isChecked(), c.wanted);
    }
}

} // namespace
