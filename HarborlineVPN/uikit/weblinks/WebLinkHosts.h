#pragma once

#include <QString>

// The service's sites the web links are built on.
namespace WebLinks {

struct Hosts {
    QString website = QStringLiteral("https://www.harborlinevpn.com");
    QString support = QStringLiteral("https://support.harborlinevpn.com");
    QString members = QStringLiteral("https://members.harborlinevpn.com");
    QString signIn = QStringLiteral("https://account.harborlinevpn.com");
    QString forum = QStringLiteral("https://www.reddit.com");
    // The build's sites (ServiceSites): a development build's are the local
    // run's. A site the build does not name keeps the value above.
    static Hosts fromBundle();
};

} // namespace WebLinks
