#pragma once

#include <QString>
#include <QUrl>

// The authority of an https address ("host" or "host:port") as the client
// writes it wherever it keeps or compares one: the host as it goes on the
// wire (an international name in its ASCII form, in lower case), an IPv6
// address in brackets, and the port only when it is not https's own 443
// (which the web engine drops from every address it reports).
class UrlAuthority {
public:
    // Empty for an address without a host.
    static QString of(const QUrl& url);
    // An authority written by hand or kept from before ("Host:443",
    // "[::1]:8443", "bücher.example") in the same form; empty when it is not one.
    static QString normalized(const QString& authority);
};
