#pragma once

#include <AlertDescription.h>

#include <QObject>

#include <functional>

class QSessionManager;

// Every road to quit passes through here: the tray's Quit, Ctrl+Q, the end of
// the desktop session and the relaunch after a language change. Qt cannot
// take a quit back once it has begun, so the question comes first:
//
// - relaunching, or no tunnel up or coming: quit at once;
// - a tunnel connecting or connected: ask "app.quit". "no" (or any answer
//   that is not "yes") keeps the application and the tunnel; "yes"
//   disconnects, waits until the tunnel is down and the kill switch is
//   released, and then quits.
//
// Quitting runs the tidy-up, then saves the stores last, then ends the event
// loop. A second request while one is under way changes nothing. Main thread
// only.
class QuitController : public QObject {
    Q_OBJECT
public:
    enum class State { Running, Asking, WaitingForTunnel, Quitting };

    struct Dependencies {
        // The SDK's current VPN status (2 connecting, 3 connected).
        std::function<int()> vpnStatus;
        // True while a relaunch is under way.
        std::function<bool()> relaunching;
        // Shows the question; its answer arrives later.
        std::function<void(AlertDescription)> ask;
        // Disconnects the tunnel and calls back once it is down and the kill
        // switch is released (or the wait timed out).
        std::function<void(std::function<void()> whenDown)> disconnectAndAwait;
        // The tidy-up before the end (AppDelegate::applicationWillTerminate).
        std::function<void()> willTerminate;
        // Writes what the stores hold; the last step before the end.
        std::function<void()> saveStores;
        // Ends the event loop.
        std::function<void()> exit;
    };

    explicit QuitController(Dependencies dependencies, QObject* parent = nullptr);

    // A quit the user asked for (menu, shortcut).
    void requestQuit();
    // A quit that asks nothing: the relaunch, or a second start's hand-over.
    void quitNow();
    // The desktop session ends: asks like requestQuit() when the session
    // manager allows interaction, and cancels the shutdown while the user has
    // not said yes; quits without asking otherwise.
    void commitData(QSessionManager& manager);

    State state() const { return m_state; }

    // The question: "app.quit" / "vpn.disconnect.on.quit", "yes" and "no".
    AlertDescription quitConfirmation();

Q_SIGNALS:
    void stateChanged(QuitController::State state);

private:
    void answer(int response);
    void finish();
    void setState(State state);

    Dependencies m_deps;
    State m_state = State::Running;
};
