#include "QuitController.h"

#include "AppLogging.h"

#include <KeelVPNStatus.h>
#include <L10n.h>

#include <QPointer>
#include <QSessionManager>

QuitController::QuitController(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)) {}

void QuitController::requestQuit() {
    if (m_state != State::Running) {
        qCDebug(lcApp) << "A quit is under way already";
        return;
    }
    if (m_deps.relaunching && m_deps.relaunching()) {
        finish();
        return;
    }
    const int status = m_deps.vpnStatus ? m_deps.vpnStatus() : KeelVPNStatus::Disconnected;
    if (status != KeelVPNStatus::Connected && status != KeelVPNStatus::Connecting) {
        finish();
        return;
    }
    setState(State::Asking);
    m_deps.ask(quitConfirmation());
}

void QuitController::quitNow() {
    if (m_state == State::Quitting) {
        return;
    }
    finish();
}

void QuitController::commitData(QSessionManager& manager) {
    if (m_state == State::Quitting) {
        return;
    }
    const int status = m_deps.vpnStatus ? m_deps.vpnStatus() : KeelVPNStatus::Disconnected;
    const bool tunnelUp = status == KeelVPNStatus::Connected || status == KeelVPNStatus::Connecting;
    if (tunnelUp && manager.allowsInteraction()) {
        // The session waits for no sheet: hold it back and ask; a "yes"
        // quits, after which the user ends the session again.
        manager.cancel();
        requestQuit();
        return;
    }
    finish();
}

AlertDescription QuitController::quitConfirmation() {
    AlertDescription alert;
    alert.title = L10n::text("app.quit");
    alert.message = L10n::text("vpn.disconnect.on.quit");
    alert.style = AlertStyle::Warning;
    alert.buttons = {L10n::text("yes"), L10n::text("no")};
    QPointer<QuitController> self(this);
    alert.answer = [self](int response) {
        if (self) {
            self->answer(response);
        }
    };
    return alert;
}

void QuitController::answer(int response) {
    if (m_state != State::Asking) {
        return;
    }
    if (response != AlertDescription::FirstButton) {
        // "no", and anything else that is not a "yes": stay.
        qCInfo(lcApp) << "Quit declined; the tunnel stays up";
        setState(State::Running);
        return;
    }
    qCInfo(lcApp) << "Quit: disconnecting first";
    setState(State::WaitingForTunnel);
    QPointer<QuitController> self(this);
    m_deps.disconnectAndAwait([self] {
        if (self && self->m_state == State::WaitingForTunnel) {
            self->finish();
        }
    });
}

void QuitController::finish() {
    setState(State::Quitting);
    qCInfo(lcApp) << "Quitting";
    if (m_deps.willTerminate) {
        m_deps.willTerminate();
    }
    if (m_deps.saveStores) {
        m_deps.saveStores();
    }
    if (m_deps.exit) {
        m_deps.exit();
    }
}

void QuitController::setState(State state) {
    if (m_state == state) {
        return;
    }
    m_state = state;
    Q_EMIT stateChanged(state);
}
