#pragma once

// The whole application as main() builds it, through its composition root,
// with the test's own world: a manual clock, the simulated SDK on it, the
// local fake back end, in-memory settings and keychain, a private session
// bus, the helper tool in memory, and alerts kept for the test to answer.
#include "AppComposition.h"
#include "EngineFakes.h"
#include "PrivateSessionBus.h"

#include <AlertPresenting.h>
#include <AppMainTab.h>
#include <Appearance.h>
#include <DemoAccounts.h>
#include <FakeBackend.h>
#include <Keel.h>
#include <ManualClock.h>
#include <KeychainBackend.h>
#include <UserDefaults.h>

#include <QMap>
#include <QTemporaryDir>

#include <FirebaseOptions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

class ConnectionComponentsController;
class QAbstractButton;

// A keychain in memory whose items the test can list.
class ListedKeychain : public KeychainBackend {
public:
    std::optional<QByteArray> read(const QString& key) override;
    bool write(const QString& key, const QByteArray& secret) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override { return false; }
    QStringList keys() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QMap<QString, QByteArray> m_items;
};

// Keeps every alert; the test answers them.
class KeptAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override { ++dismissals; }
    // Answers Stopped the kept alerts that asked for a widget of `window`'s
    // window, as a dialog there would be ended, and moves them to `ended`.
    void dismissAttachedTo(QWidget* window) override;

    // The last alert shown; fails the test when none was.
    AlertDescription& last();
    QStringList titles() const;

    std::vector<AlertDescription> shown;
    std::vector<AlertDescription> ended;
    int dismissals = 0;
};

class AppJourney : public ::testing::Test {
public:
    static constexpr const char* AppId = "com.volix.mac.HarborlineVPN";

    // One back end per test process: the back-end client reads its address
    // once, at its first use.
    static void SetUpTestSuite();
    static FakeBackend& backend();

    AppJourney();
    ~AppJourney() override;

    // Builds and starts the application; false when it handed over to a
    // running one.
    bool start();

    // A customer of the fake back end; the demo account unless a test says.
    struct Account {
        const char* email = DemoAccounts::Email;
        long long clientId = DemoAccounts::ClientId;
        const char* vpnUsername = DemoAccounts::VpnUsername;
        const char* vpnPassword = DemoAccounts::VpnPassword;
    };
    // The customer with two VPN accounts, signed in with the first.
    static Account multiAccount();

    // The demo account signed in, as the sign-in screens leave it: the
    // back end's tokens in the token store, the VPN user name and password,
    // an active account. Also while the application runs, after a sign-out.
    void signIn();
    void signIn(const Account& account);
    // Puts the user of `vpnUsername` in a test group ("GroupA": a first
    // sign-in lands on the dashboard; "GroupB": on the location list).
    void setTestGroup(const char* vpnUsername, const char* group);

    // The demo account signed in with a dedicated IP (so that its page
    // shows) and a first sign-in that lands on the dashboard; starts the
    // application in `appearance` and runs until the dashboard shows.
    void startOnDashboard(Appearance appearance);

    // Makes this build the newest the back end knows, so that no update page
    // comes in between; the back end's usual offer is back after the test.
    void offerNoUpdate();

    // After signIn() and start(): past the splash and the sign-in page's
    // loading phase, until the resumed session has opened the main page.
    // False when it never did.
    bool reachMainPage();

    // The dashboard while the main window shows its page; none otherwise.
    ConnectionComponentsController* shownDashboard() const;
    // After reachMainPage(): runs until the main window shows the
    // dashboard. False when it never did.
    bool waitForDashboard();

    // Runs what is due: the event loop, the helper tool's answers.
    void run();
    // Moves time on in steps, running what falls due in between.
    void advance(std::chrono::milliseconds by);

    // Dials Germany through the engine with the refusal alerts attached, as
    // every connect road does.
    void connectTo(const QString& iso, const QString& name, bool checkRunning = true);
    int vpnStatus() const;

    // What a screen reader reads as the widget's name.
    static QString accessibleName(QWidget* widget);
    // The enabled button that shows in `window` under that accessible name,
    // as a screen reader user finds it; null when none shows. Two such
    // buttons fail the test.
    static QAbstractButton* shownButton(QWidget* window, const QString& name);
    // The names of every enabled button that shows, for failure messages.
    static QString shownButtonNames(QWidget* window);
    // Clicks that button and lets what it starts run a moment; false when
    // none shows.
    bool press(QWidget* window, const QString& name);
    // After start(): opens `tab` through the main window's side menu, as a
    // user goes; fails the test when the menu or its entry does not show.
    void openFromSideMenu(AppMainTab tab);

    // One clock, settings store and keychain per test process, emptied for
    // each test: the process-wide token store and back-end client keep
    // references to the ones they were first made with.
    static std::shared_ptr<ManualClock> processClock();
    static std::shared_ptr<UserDefaults> processDefaults();
    static std::shared_ptr<ListedKeychain> processKeychain();

    std::shared_ptr<ManualClock> clock = processClock();
    QTemporaryDir folders;
    PrivateSessionBus bus;
    std::shared_ptr<UserDefaults> defaults = processDefaults();
    std::shared_ptr<ListedKeychain> keychain = processKeychain();
    std::shared_ptr<KeelManager> sdk;
    DeliveryQueue helperQueue;
    std::shared_ptr<MemoryHelperTransport> helper = std::make_shared<MemoryHelperTransport>(helperQueue);
    // What puts the helper tool in place when it does not answer; this one
    // never does.
    std::shared_ptr<HelperInstaller> helperInstaller = std::make_shared<NoHelperInstaller>();
    std::shared_ptr<KeptAlerts> alerts = std::make_shared<KeptAlerts>();
    // Quits the application asks for; with `realExit` the program's own exit
    // runs instead and ends the running event loop.
    int exits = 0;
    bool realExit = false;
    // The status item the application gets; none: it runs without one.
    std::function<StatusItem*()> makeStatusItem = [] { return nullptr; };
    // The Firebase project; none: the build's.
    std::optional<FirebaseOptions> firebase;
    // The links handed to the desktop, and whether a browser opens them.
    QList<QUrl> openedLinks;
    bool browserOpensLinks = true;
    std::unique_ptr<AppComposition> app;

private:
    bool m_offersNoUpdate = false;
};
