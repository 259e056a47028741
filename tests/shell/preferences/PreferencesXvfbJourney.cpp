// Each preferences pane as a window on a virtual X server, in the light and
// the dark palette, and the preferences window opened on the protocol pane
// as the dashboard's failure bar asks for it, saved for review
// (<build>/screenshots/preferences-*).
#include "PreferencesFixture.h"

#include <AppPalette.h>
#include <AssetCatalog.h>
#include <GeneralViewController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <ProtocolPopUpButton.h>
#include <ProtocolsViewController.h>
#include <Screenshot.h>
#include <SupportButton.h>
#include <Theme.h>
#include <WaitUntil.h>

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QFileInfo>
#include <QImage>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class PreferencesXvfbJourney : public PreferencesFixture {};

TEST_F(PreferencesXvfbJourney, EveryPaneInLightAndDark) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
    setExtensionStates(1, 3);
    const char* names[] = {"general", "protocol", "advanced", "languages"};
    for (bool dark : {false, true}) {
        QApplication::setPalette(AppPalette::make(dark));
        ASSERT_EQ(Theme::isDark(), dark);
        PreferencesViewController screen(environment());
        screen.setWindowTitle(QStringLiteral("Preferences"));
        screen.resize(460, 620);
        screen.show();
        ASSERT_TRUE(waitUntil([&] { return screen.isVisible() && screen.windowHandle() && screen.windowHandle()->isExposed(); }));
        for (int tab = 0; tab < PreferencesModel::TabCount; ++tab) {
            screen.tabButton(static_cast<PreferencesModel::Tab>(tab))->click();
            QApplication::processEvents();
            const QString name = QStringLiteral("preferences-%1-%2")
                                     .arg(QString::fromLatin1(names[tab]), dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QString path = Screenshot::save(screen, name);
            ASSERT_FALSE(path.isEmpty()) << name.toStdString();
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            // The window is drawn in the palette asked for.
            const QColor corner = image.pixelColor(image.width() - 4, image.height() - 4);
            EXPECT_EQ(corner.lightness() < 128, dark) << name.toStdString();
        }
    }
}

// The desktop maps the window after it was asked for a pane: that pane
// stays.
TEST_F(PreferencesXvfbJourney, TheWindowAskedForTheProtocolPaneShowsIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setPalette(AppPalette::make(false));
    setExtensionStates(1, 1);
    PreferencesWindowController window(environment());
    window.present(PreferencesModel::Protocol);
    ASSERT_TRUE(waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<ProtocolsViewController*>(window.preferences()->pane()), nullptr);
    EXPECT_EQ(window.preferences()->model().currentTab(), PreferencesModel::Protocol);
    const QString path = Screenshot::save(window, QStringLiteral("preferences-window-protocol-from-failure-bar"));
    ASSERT_FALSE(path.isEmpty());
}

// Switching the appearance with the preferences open redraws the selected
// tab's pill and title in the new appearance's colours.
TEST_F(PreferencesXvfbJourney, TheSelectedTabFollowsTheAppearance) {
    QApplication::setPalette(AppPalette::make(false));
    PreferencesViewController screen(environment());
    screen.resize(460, 620);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.windowHandle() && screen.windowHandle()->isExposed(); }));
    screen.tabButton(PreferencesModel::Protocol)->click();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        QApplication::processEvents();
        const AssetCatalog& catalog = AssetCatalog::main();
        SupportButton* selected = screen.tabButton(PreferencesModel::Protocol);
        EXPECT_EQ(selected->currentColor(), catalog.color(QStringLiteral("ShellTabBarSelectedBackground"), dark));
        EXPECT_EQ(selected->palette().color(QPalette::ButtonText),
                  catalog.color(QStringLiteral("ShellTabBarSelectedTitle"), dark));
        EXPECT_EQ(screen.tabButton(PreferencesModel::General)->palette().color(QPalette::ButtonText),
                  catalog.color(QStringLiteral("TabText"), dark));
        EXPECT_FALSE(Screenshot::save(screen, dark ? QStringLiteral("preferences-switched-to-dark")
                                                   : QStringLiteral("preferences-switched-to-light"))
                         .isEmpty());
    }
}

// The open protocol list leaves the fallback switch under it in sight.
TEST_F(PreferencesXvfbJourney, TheOpenProtocolListLeavesTheFallbackSwitchInSight) {
    preservedPreferences().setAutomaticProtocol(false);
    preservedPreferences().setSelectedProtocol(VPNProtocol::WireGuard);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        PreferencesViewController screen(environment());
        screen.resize(460, 620);
        screen.move(200, 200);
        screen.show();
        ASSERT_TRUE(waitUntil([&] { return screen.windowHandle() && screen.windowHandle()->isExposed(); }));
        screen.tabButton(PreferencesModel::Protocol)->click();
        QApplication::processEvents();
        auto* pane = qobject_cast<ProtocolsViewController*>(screen.pane());
        ASSERT_NE(pane, nullptr);
        ProtocolPopUpButton* popup = pane->protocolPopup();
        QCheckBox* fallback = pane->fallbackSwitch();
        ASSERT_TRUE(popup->isVisible());
        ASSERT_TRUE(fallback->isVisible());
        popup->showPopup();
        ASSERT_TRUE(waitUntil([&] { return popup->openList() != nullptr; }));
        QApplication::processEvents();
        const QRect list = popup->openList()->frameGeometry();
        const QRect switchArea(fallback->mapToGlobal(QPoint(0, 0)), fallback->size());
        EXPECT_FALSE(list.intersects(switchArea)) << "the list covers the fallback switch";
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
            screen.frameGeometry().united(list));
        EXPECT_TRUE(shot.save(Screenshot::folder() + QStringLiteral("/preferences-protocol-list-open-%1.png")
                                                         .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        popup->hidePopup();
    }
    QApplication::setPalette(AppPalette::make(false));
}

} // namespace
