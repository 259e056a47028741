#include "WebHostPolicy.h"

#include "WebViewLogging.h"

namespace {

QString authorityOf(const QUrl& url) {
    const QString host = url.host().toLower();
    return url.port() < 0 ? host : QStringLiteral("%1:%2").arg(host).arg(url.port());
}

} // namespace

WebHostPolicy::WebHostPolicy(QStringList authorities, OpenExternally openExternally)
    : m_openExternally(std::move(openExternally)) {
    for (const QString& authority : authorities) {
        if (!authority.trimmed().isEmpty())
            m_authorities.append(authority.trimmed().toLower());
    }
}

bool WebHostPolicy::allows(const QUrl& url) const {
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    const QString authority = authorityOf(url);
    // An authority given without a port also covers the default https port.
    const QString withDefaultPort = url.port() == 443 ? url.host().toLower() : QString();
    return m_authorities.contains(authority) || (!withDefaultPort.isEmpty() && m_authorities.contains(withDefaultPort));
}

bool WebHostPolicy::openInBrowser(const QUrl& url) const {
    if (!m_openExternally)
        return false;
    m_openExternally(url);
    return true;
}

WebView::Policy WebHostPolicy::decide(const WebView::Navigation& navigation) const {
    if (allows(navigation.url))
        return WebView::Policy::Allow;
    const QString scheme = navigation.url.scheme();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (web && m_openExternally && navigation.type == WebView::NavigationType::LinkClicked) {
        qCInfo(lcWebView) << "a link to another site goes to the browser:" << navigation.url.host();
        m_openExternally(navigation.url);
    } else {
        qCInfo(lcWebView) << "refused a navigation outside the service's sites:" << scheme
                          << navigation.url.host();
    }
    return WebView::Policy::Cancel;
}
