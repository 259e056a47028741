#pragma once

#include "BundleInfo.h"

#include <QUrl>

// The account site's app-link pages the profile opens. The site's host is a
// deployment value: the bundle information key "Account Site Host" (an
// authority, "host" or "host:port").
struct AccountSiteLinks {
    static constexpr const char* AccountSiteHostKey = "Account Site Host";

    // "/applinks/get-port-forwarding-addon": buying the port-forwarding add-on.
    QUrl portForwardingAddon;
    // "/applinks/update-payment-info": renewal and payment details.
    QUrl updatePaymentInfo;
    // "/applinks/renew": renewing an expired subscription.
    QUrl renew;
    // "/applinks/tickets": the user's support tickets.
    QUrl tickets;

    // The pages on "https://<host>".
    static AccountSiteLinks onHost(const QString& authority);
    static AccountSiteLinks fromBundle(const BundleInfo& bundle = BundleInfo::main());
};
