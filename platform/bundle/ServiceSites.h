#pragma once

#include "BundleInfo.h"

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

// The service's web sites: the pages the application shows or opens (the
// website, the support and members sites, live chat), the sign-in service,
// the account site and where usage batches go.
//
// A production build takes each from its bundle information. A development
// build talks to nothing but the local fake back end: every site is the
// https base address of HV_WEB_BASE_URL (the fake back end prints it), or,
// without one, of HV_API_BASE_URL, or else the build's API host; usage
// batches go only to HV_ANALYTICS_URL, and nowhere without it.
class ServiceSites {
public:
    enum class Site { Website, Support, Members, LiveChat, SignIn, AccountSite };

    // Bundle information keys of production builds ("host" or "host:port").
    static constexpr const char* WebsiteHostKey = "Website Host";
    static constexpr const char* SupportHostKey = "Support Host";
    static constexpr const char* MembersHostKey = "Members Host";
    static constexpr const char* LiveChatHostKey = "Live Chat Host";
    static constexpr const char* SignInHostKey = "Sign-in Host";
    static constexpr const char* AccountSiteHostKey = "Account Site Host";
    static constexpr const char* ApiHostKey = "API Host";
    static constexpr const char* AnalyticsUrlKey = "Analytics URL";

    // Environment variables read by development builds only.
    static constexpr const char* WebBaseUrlVariable = "HV_WEB_BASE_URL";
    static constexpr const char* ApiBaseUrlVariable = "HV_API_BASE_URL";
    static constexpr const char* AnalyticsUrlVariable = "HV_ANALYTICS_URL";

    static ServiceSites
    fromBundle(const BundleInfo& bundle = BundleInfo::main(),
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // "host" or "host:port" of the site; empty when the build names none.
    QString authority(Site site) const;
    // "https://<authority>", without a trailing slash; empty without an authority.
    QString origin(Site site) const;
    // The site's page at `pathAndQuery` ("/pricing/", "/mac-faq?mode=dark").
    QUrl page(Site site, const QString& pathAndQuery = QStringLiteral("/")) const;
    // The authority ("host" or "host:port", as UrlAuthority writes it) of
    // an https base address ("https://127.0.0.1:8443", no path, query or
    // user); empty when the text is not one.
    static QString authorityOfBaseUrl(const QString& text);

    // Where usage batches go; empty: nowhere.
    QUrl analyticsUrl() const { return m_analytics; }

    bool isDevelopment() const { return m_development; }

private:
    bool m_development = false;
    QString m_authorities[6];
    QUrl m_analytics;
};
