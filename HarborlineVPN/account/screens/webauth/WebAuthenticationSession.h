#pragma once

#include "OAuthWebViewController.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

// The web-authentication session of a sign-in: a window-modal sheet over
// the screen's window showing the authorization page in an ephemeral web
// view (nothing kept between sign-ins). The navigation to the callback URI
// is caught, never loaded, and the whole URL handed to `onRedirect`; when
// it answers true the sheet closes. Closing the sheet in any other way
// (Cancel, the window's close button, Escape) calls `onCancel` once.
class WebAuthenticationSession : public QDialog {
    Q_OBJECT

public:
    struct Request {
        QUrl authorizeUrl;
        QString callbackUri;
        WebHostPolicy hosts;
        std::function<bool(const QUrl& redirect)> onRedirect;
        std::function<void()> onCancel;
    };

    WebAuthenticationSession(Request request, QWidget* anchor);

    // Opens the sheet over the anchor's window; returns at once.
    void start();
    // Ends the sheet without calling onCancel.
    void finish();

    OAuthWebViewController* controller() const { return m_controller; }

    // The session currently open, if any (for tests and screenshots).
    static WebAuthenticationSession* current();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cancelByUser();

    Request m_request;
    OAuthWebViewController* m_controller;
    bool m_ended = false;
};
