#include "AlertAddresses.h"

#include <ServiceSites.h>

namespace {

QString pageOf(ServiceSites::Site site, const char* path) {
    return ServiceSites::fromBundle().page(site, QString::fromLatin1(path)).toString();
}

} // namespace

QString AlertAddresses::websiteHome() {
    return pageOf(ServiceSites::Site::Website, "/");
}

QString AlertAddresses::pricing() {
    return pageOf(ServiceSites::Site::Website, "/pricing/");
}

QString AlertAddresses::inviteFriend() {
    return pageOf(ServiceSites::Site::Website, "/invite-friend/");
}

QString AlertAddresses::membersHome() {
    return pageOf(ServiceSites::Site::Members, "/");
}
