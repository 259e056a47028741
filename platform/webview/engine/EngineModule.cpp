// The entry points of the web engine module (WebEngineModule loads it with
// the first web view the program makes).
#include "EngineWebView.h"

#include <QSslCertificate>

namespace {

QList<QSslCertificate>& trusted() {
    static QList<QSslCertificate> authorities;
    return authorities;
}

} // namespace

extern "C" Q_DECL_EXPORT void hv_webengine_configure(const QStringList* schemes, const QByteArray* authoritiesPem) {
    // Before the engine's first profile: the schemes are fixed from then on.
    EngineWebView::registerSchemes(*schemes);
    trusted() = authoritiesPem->isEmpty() ? QList<QSslCertificate>{}
                                          : QSslCertificate::fromData(*authoritiesPem, QSsl::Pem);
}

extern "C" Q_DECL_EXPORT WebView* hv_webengine_make(const WebViewOptions* options, QWidget* parent) {
    auto* view = new EngineWebView(*options, parent);
    view->setTrustedAuthorities(trusted());
    return view;
}
