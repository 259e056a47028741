#pragma once

#include "WebView.h"

#include <QStringList>
#include <QUrl>

#include <functional>

// Which pages a web view of the application may show: https pages of the
// given authorities ("host" or "host:port"), compared as UrlAuthority writes
// them (so "Host:443" is "host", and "[::1]:8443" an IPv6 host's).
// Any other navigation the user starts goes to the user's browser instead;
// anything else (file:, data:, plain http, other hosts) is refused.
class WebHostPolicy {
public:
    using OpenExternally = std::function<void(const QUrl& url)>;

    explicit WebHostPolicy(QStringList authorities = {}, OpenExternally openExternally = nullptr);

    bool allows(const QUrl& url) const;
    // The policy for a web view: Allow for an allowed page; otherwise
    // Cancel, after handing a link the user clicked (or a page it opened)
    // with an http or https address to the browser.
    WebView::Policy decide(const WebView::Navigation& navigation) const;

    const QStringList& authorities() const { return m_authorities; }
    // Hands `url` to the browser; false when this policy has no way to.
    bool openInBrowser(const QUrl& url) const;

private:
    QStringList m_authorities;
    OpenExternally m_openExternally;
};
