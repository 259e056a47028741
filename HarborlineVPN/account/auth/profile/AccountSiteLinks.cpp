#include "AccountSiteLinks.h"

#include <ServiceSites.h>

AccountSiteLinks AccountSiteLinks::onHost(const QString& authority) {
    AccountSiteLinks links;
    links.portForwardingAddon =
        QUrl(QStringLiteral("https://%1/applinks/get-port-forwarding-addon").arg(authority));
    links.updatePaymentInfo = QUrl(QStringLiteral("https://%1/applinks/update-payment-info").arg(authority));
    links.renew = QUrl(QStringLiteral("https://%1/applinks/renew").arg(authority));
    links.tickets = QUrl(QStringLiteral("https://%1/applinks/tickets").arg(authority));
    return links;
}

AccountSiteLinks AccountSiteLinks::fromBundle(const BundleInfo& bundle) {
    return onHost(ServiceSites::fromBundle(bundle).authority(ServiceSites::Site::AccountSite));
}
