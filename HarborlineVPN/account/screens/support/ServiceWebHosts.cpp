#include "ServiceWebHosts.h"

#include <AccountSiteLinks.h>
#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <BackendHosts.h>
#include <SignInConfiguration.h>

#include <QUrl>

QStringList ServiceWebHosts::authorities() {
    QStringList hosts;
    const auto add = [&hosts](const QString& authority) {
        if (!authority.isEmpty() && !hosts.contains(authority, Qt::CaseInsensitive))
            hosts.append(authority);
    };
    add(SignInConfiguration::fromBundle().signInHost);
    add(BackendHosts::fromBundle().api());
    add(AccountSiteLinks::fromBundle().updatePaymentInfo.authority());
    for (const QString& page : {AlertAddresses::websiteHome(), AlertAddresses::membersHome()})
        add(QUrl(page).authority());
    return hosts;
}

WebHostPolicy ServiceWebHosts::policy(WebHostPolicy::OpenExternally openExternally) {
    if (!openExternally) {
        openExternally = [](const QUrl& url) {
            if (const auto& open = AlertEnvironment::shared().openUrl)
                open(url);
        };
    }
    return WebHostPolicy(authorities(), std::move(openExternally));
}
