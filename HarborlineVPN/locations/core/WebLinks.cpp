#include "WebLinks.h"

namespace WebLinks {

std::optional<QUrl> address(int index, const Hosts& hosts) {
    enum Site { Website, Support, Members, SignIn, Forum, Store, None };
    struct Entry {
        Site site;
        const char* path;
    };
    static const Entry table[Count] = {
        {Website, ""},
        {Support, "/faqs/subscription-faqs/"},
        {Website, "?tag=0"},
        {Website, "/blog/"},
        {Website, "/pricing/"},
        {None, ""},
        {Members, ""},
        {Website, "/android-tv/"},
        {Website, "/faqs"},
        {Website, "/apple-tv/"},
        {Website, "/invite-friend/"},
        {Website, "/vpn-for-android"},
        {Website, "/vpn-for-iphone"},
        {Website, "/macos/"},
        {Website, "/vpn-for-windows"},
        {Website, "/chrome/"},
        {Website, "/firefox/"},
        {Website, "/firestick-vpn/"},
        {Website, "/about-us/"},
        {Support, "/"},
        {SignIn, "/applinks/feedback"},
        {SignIn, "/applinks/forgotpassword"},
        {SignIn, "/applinks/autologin"},
        {Website, "/terms-and-condition/"},
        {Website, "/privacy-policy/"},
        {Website, "/refund-policy/"},
        {Forum, "/r/harborlinevpn/"},
        {SignIn, "/mac-faq?mode=light"},
        {SignIn, "/mac-faq?mode=dark"},
        {SignIn, ""},
        {Store, "itms-apps://apps.apple.com/account/subscriptions"},
        {Store, "https://apps.apple.com/account/billing"},
        {Store, "https://apps.apple.com/account/subscriptions"},
        {SignIn, "/applinks/trustpilot"},
        {SignIn, "/applinks/renew"},
        {SignIn, "/applinks/home"},
        {SignIn, "/applinks/migrate"},
        {SignIn, "/applinks/tickets"},
        {SignIn, "/invite-friend/?tag=0"},
        {SignIn, "/applinks/addons"},
        {SignIn, "/applinks/portforwarding"},
        {SignIn, "/applinks/get-port-forwarding-addon"},
        {SignIn, "/applinks/addon-details?addon=dedicated-ip"},
        {SignIn, "/applinks/addon-details?addon=port-forwarding"},
        {SignIn, "/applinks/addon-details?addon=pwm"},
        {SignIn, "/applinks/pwm-webapp"},
        {SignIn, "/applinks/update-payment-info"},
    };
    if (index < 0 || index >= Count)
        return std::nullopt;
    const Entry& entry = table[index];
    QString base;
    switch (entry.site) {
    case Website:
        base = hosts.website;
        break;
    case Support:
        base = hosts.support;
        break;
    case Members:
        base = hosts.members;
        break;
    case SignIn:
        base = hosts.signIn;
        break;
    case Forum:
        base = hosts.forum;
        break;
    case Store:
        return QUrl(QString::fromLatin1(entry.path));
    case None:
        // Names no page: nothing to open.
        return std::nullopt;
    }
    return QUrl(base + QString::fromLatin1(entry.path));
}

} // namespace WebLinks

std::optional<LocationsTabbarType> locationsTabbarTypeFromRawValue(qint64 rawValue) {
    if (rawValue == 0)
        return LocationsTabbarType::All;
    if (rawValue == 1)
        return LocationsTabbarType::Dedicated;
    return std::nullopt;
}
