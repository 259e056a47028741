#include "SignInSheetPolicy.h"

#include "AccountScreensLogging.h"

#include <UrlAuthority.h>

namespace {

bool isHttps(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The host as it goes on the wire, compared exactly: two names that differ
// there are two sites, however alike their letters read.
bool sameSite(const QUrl& a, const QUrl& b) {
    return isHttps(a) && isHttps(b) && a.host(QUrl::FullyEncoded) == b.host(QUrl::FullyEncoded) &&
           a.port(443) == b.port(443);
}

} // namespace

SignInSheetPolicy::SignInSheetPolicy(WebHostPolicy serviceHosts) : m_service(std::move(serviceHosts)) {}

SignInSheetPolicy::Verdict SignInSheetPolicy::verdict(const WebView::Navigation& navigation,
                                                      const QUrl& shownPage) const {
    using Type = WebView::NavigationType;
    const QUrl& url = navigation.url;
    const QString scheme = url.scheme();
    if (navigation.type == Type::LinkClicked && !url.host().isEmpty() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !m_service.allows(url) &&
        !sameSite(url, shownPage))
        return Verdict::OpenInBrowser;
    if (!isHttps(url))
        return Verdict::Refuse;
    if (m_service.allows(url) || sameSite(url, shownPage))
        return Verdict::Allow;
    // Another host: only the whole page moves there, and only on the way
    // the sign-in service or the shown page sends it.
    if (!navigation.mainFrame)
        return Verdict::Refuse;
    if (navigation.type == Type::Redirect)
        return Verdict::Allow;
    if (navigation.type == Type::FormSubmitted && isHttps(shownPage))
        return Verdict::Allow;
    return Verdict::Refuse;
}

WebView::Policy SignInSheetPolicy::decide(const WebView::Navigation& navigation, const QUrl& shownPage) const {
    switch (verdict(navigation, shownPage)) {
    case Verdict::Allow:
        if (!m_service.allows(navigation.url) && !sameSite(navigation.url, shownPage))
            qCInfo(lcAccountScreens) << "the sign-in goes on at another host:" << navigation.url.host();
        return WebView::Policy::Allow;
    case Verdict::OpenInBrowser:
        qCInfo(lcAccountScreens) << "a link to another site goes to the browser:" << navigation.url.host();
        m_service.openInBrowser(navigation.url);
        return WebView::Policy::Cancel;
    case Verdict::Refuse:
        break;
    }
    qCInfo(lcAccountScreens) << "the sign-in sheet refused a navigation:" << navigation.url.scheme()
                             << navigation.url.host();
    return WebView::Policy::Cancel;
}

QString SignInSheetPolicy::hostLine(const QUrl& page) {
    if (!page.isValid())
        return {};
    // The host as it goes on the wire (an international name in its ASCII
    // form), so that look-alike letters cannot pass for another host.
    return UrlAuthority::of(page);
}
