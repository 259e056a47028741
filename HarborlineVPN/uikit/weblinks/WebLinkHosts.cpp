#include "WebLinkHosts.h"

#include <ServiceSites.h>

namespace WebLinks {

Hosts Hosts::fromBundle() {
    using Site = ServiceSites::Site;
    const ServiceSites sites = ServiceSites::fromBundle();
    Hosts hosts;
    const auto take = [&sites](QString& host, Site site) {
        const QString origin = sites.origin(site);
        if (!origin.isEmpty())
            host = origin;
    };
    take(hosts.website, Site::Website);
    take(hosts.support, Site::Support);
    take(hosts.members, Site::Members);
    take(hosts.signIn, Site::SignIn);
    return hosts;
}

} // namespace WebLinks
