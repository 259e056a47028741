#include "WebAuthenticationSession.h"

#include "AccountScreensLogging.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {
QPointer<WebAuthenticationSession>& currentSession() {
    static QPointer<WebAuthenticationSession> session;
    return session;
}
} // namespace

WebAuthenticationSession::WebAuthenticationSession(Request request, QWidget* anchor)
    : QDialog(anchor ? anchor->window() : nullptr), m_request(std::move(request)) {
    setObjectName(QStringLiteral("webAuthenticationSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("HarborlineVPN"));

    OAuthWebViewController::Options options;
    options.willBecomeSheet = true;
    options.webView.offTheRecord = true;
    options.hosts = m_request.hosts;
    m_controller = new OAuthWebViewController(std::move(options), this);
    m_controller->setInterceptURLString(m_request.callbackUri);
    m_controller->setStartURL(m_request.authorizeUrl);
    m_controller->onIntercept = [this](const QUrl& redirect) {
        const bool taken = m_request.onRedirect && m_request.onRedirect(redirect);
        if (taken)
            finish();
        // Never load the redirect, taken or refused.
        return true;
    };
    m_controller->onWillCancel = [this] { cancelByUser(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_controller);
    resize(600, 540);
}

WebAuthenticationSession* WebAuthenticationSession::current() {
    return currentSession();
}

void WebAuthenticationSession::start() {
    currentSession() = this;
    open();
}

void WebAuthenticationSession::finish() {
    m_ended = true;
    QDialog::done(Accepted);
}

void WebAuthenticationSession::cancelByUser() {
    if (m_ended)
        return;
    m_ended = true;
    qCInfo(lcAccountScreens) << "the web sign-in was closed by the user";
    auto onCancel = std::move(m_request.onCancel);
    QDialog::done(Rejected);
    if (onCancel)
        onCancel();
}

void WebAuthenticationSession::closeEvent(QCloseEvent* event) {
    if (!m_ended) {
        event->ignore();
        cancelByUser();
        return;
    }
    QDialog::closeEvent(event);
}

void WebAuthenticationSession::reject() {
    cancelByUser();
}
