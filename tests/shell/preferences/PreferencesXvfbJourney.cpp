// Each preferences pane as a window on a virtual X server, in the light and
// the dark palette, and the preferences window opened on the protocol pane
// as the dashboard's failure bar asks for it, saved for review
// (<build>/screenshots/preferences-*).
#include "PreferencesFixture.h"

#include <AppPalette.h>
#include <GeneralViewController.h>
#include <PreferencesViewController.h>
#include <PreferencesWindowController.h>
#include <ProtocolsViewController.h>
#include <Screenshot.h>
#include <SupportButton.h>
#include <Theme.h>
#include <WaitUntil.h>

#include <QApplication>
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

} // namespace
