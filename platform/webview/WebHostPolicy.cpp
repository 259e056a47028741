#include "WebHostPolicy.h"

#include "WebViewLogging.h"

#include <UrlAuthority.h>

WebHostPolicy::WebHostPolicy(QStringList authorities, OpenExternally openExternally)
    : m_openExternally(std::move(openExternally)) {
    for (const QString& authority : authorities) {
        const QString written = UrlAuthority::normalized(authority);
        if (!written.isEmpty())
            m_authorities.append(written);
        else if (!authority.trimmed().isEmpty())
            qCWarning(lcWebView) << "ignored a web host that is not an authority:" << authority;
    }
}

bool WebHostPolicy::allows(const QUrl& url) const {
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    return m_authorities.contains(UrlAuthority::of(url));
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
