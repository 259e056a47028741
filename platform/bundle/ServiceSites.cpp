#include "ServiceSites.h"

#include "UrlAuthority.h"

namespace {

constexpr int siteCount = 6;

// An https address to post to; invalid when the text is not one.
QUrl httpsAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return {};
    return url;
}

const char* keyOf(ServiceSites::Site site) {
    switch (site) {
    case ServiceSites::Site::Website:
        return ServiceSites::WebsiteHostKey;
    case ServiceSites::Site::Support:
        return ServiceSites::SupportHostKey;
    case ServiceSites::Site::Members:
        return ServiceSites::MembersHostKey;
    case ServiceSites::Site::LiveChat:
        return ServiceSites::LiveChatHostKey;
    case ServiceSites::Site::SignIn:
        return ServiceSites::SignInHostKey;
    case ServiceSites::Site::AccountSite:
        return ServiceSites::AccountSiteHostKey;
    }
    return ServiceSites::WebsiteHostKey;
}

} // namespace

ServiceSites ServiceSites::fromBundle(const BundleInfo& bundle, const QProcessEnvironment& environment) {
    ServiceSites sites;
    sites.m_development =
        bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey)) == QLatin1String("development");
    if (sites.m_development) {
        QString base = authorityOfBaseUrl(environment.value(QString::fromLatin1(WebBaseUrlVariable)));
        if (base.isEmpty())
            base = authorityOfBaseUrl(environment.value(QString::fromLatin1(ApiBaseUrlVariable)));
        if (base.isEmpty())
            base = bundle.value(QString::fromLatin1(ApiHostKey));
        for (QString& authority : sites.m_authorities)
            authority = base;
        sites.m_analytics = httpsAddress(environment.value(QString::fromLatin1(AnalyticsUrlVariable)));
        return sites;
    }
    for (int i = 0; i < siteCount; ++i)
        sites.m_authorities[i] = bundle.value(QString::fromLatin1(keyOf(Site(i))));
    sites.m_analytics = httpsAddress(bundle.value(QString::fromLatin1(AnalyticsUrlKey)));
    return sites;
}

QString ServiceSites::authorityOfBaseUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool bare = url.path().isEmpty() || url.path() == QLatin1String("/");
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !bare ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return UrlAuthority::of(url);
}

QString ServiceSites::authority(Site site) const {
    return m_authorities[int(site)];
}

QString ServiceSites::origin(Site site) const {
    const QString host = authority(site);
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host;
}

QUrl ServiceSites::page(Site site, const QString& pathAndQuery) const {
    const QString base = origin(site);
    if (base.isEmpty())
        return {};
    return QUrl(base + (pathAndQuery.startsWith(QLatin1Char('/')) ? pathAndQuery : QLatin1Char('/') + pathAndQuery));
}
