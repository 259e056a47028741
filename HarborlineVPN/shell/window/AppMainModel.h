#pragma once

#include "AppMainTab.h"
#include "BundleInfo.h"
#include "EventTracker.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class UserAuthentication;
struct KeelConnectionInfo;

// What the root controller reaches outside the window; every member left
// empty takes the default named beside it.
struct AppMainEnvironment {
    // The menu-bar item while a user is signed in (the program's tray);
    // empty: the window has none.
    std::function<void()> createStatusMenu;
    std::function<void()> dropStatusMenu;
    // ExtensionManager::shared()->activate(identifier).
    std::function<void(const QString& identifier)> activateExtension;
    // UserAuthentication::makeDefault().
    std::function<std::shared_ptr<UserAuthentication>()> makeAuthentication;
    // EventTracker::makeDefault().
    std::function<EventTracker()> makeTracker;
};

// The logic of the main window's root controller (the tab bar beside the
// screen container), without a display: it keeps the menu-bar item while a
// user is signed in, activates the VPN system extensions that are not
// ready, runs the check whether the account still has to move to e-mail
// sign-in, and moves the window to the dashboard when a connection starts
// or the sign-in state changes (the locations screen on a first sign-in of
// a user in test group B), and at a sign-out sends every page back to its
// first screen, so that nobody signs in to what the last session left. The
// widget carries out selectTab() and showFirstScreens().
class AppMainModel : public QObject {
    Q_OBJECT

public:
    explicit AppMainModel(AppMainEnvironment environment = {}, UserDefaults& defaults = UserDefaults::standard(),
                          NotificationCenter& center = NotificationCenter::defaultCenter(),
                          BundleInfo bundle = BundleInfo::main(), QObject* parent = nullptr);
    ~AppMainModel() override;

    // The window came on screen (every time it is shown).
    void appeared();

    bool hasStatusMenu() const { return m_hasStatusMenu; }
    bool isMigrationCheckRunning() const { return m_migrationCheckRunning; }

    // The sign-in state changed (the object of "UserPreferences.LoggedInChanged").
    void loginChanged(bool loggedIn);
    // A new VPN state; Connecting shows the dashboard.
    void stateChanged(const KeelConnectionInfo& info);

signals:
    // The tab bar is asked to select this tab's button.
    void selectTab(AppMainTab tab);
    // These tabs' pages go back to the screen each opens on.
    void showFirstScreens(const QList<AppMainTab>& tabs);

private:
    void createStatusMenu();
    void activateExtensions();
    void runMigrationCheck();
    void migrate(const std::shared_ptr<UserAuthentication>& authentication);

    AppMainEnvironment m_environment;
    UserDefaults& m_defaults;
    NotificationCenter& m_center;
    BundleInfo m_bundle;
    bool m_hasStatusMenu = false;
    bool m_migrationCheckRunning = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
