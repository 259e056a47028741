#pragma once

#include "BackendHosts.h"
#include "BundleInfo.h"
#include "ServiceSites.h"

#include <QString>
#include <QUrl>

// Where the sign-in service lives for this build, and the addresses built
// on it. The hosts are deployment values: the sign-in site of ServiceSites
// (the bundle information key "Sign-in Host", an authority, "host" or
// "host:port"; a development build's web base; the API host when none) and
// "OAuth Callback Host" (the host of the application's callback URI; the
// application's bundle identifier when absent).
struct SignInConfiguration {
    static constexpr const char* SignInHostKey = ServiceSites::SignInHostKey;
    static constexpr const char* CallbackHostKey = "OAuth Callback Host";
    // The scheme and path of the redirect the OAuth sign-in comes back on.
    static constexpr const char* CallbackScheme = "b2bvolix";
    static constexpr const char* CallbackPath = "/callback";
    // The realm the code exchange names.
    static constexpr const char* Realm = "HarborlineVPN";
    // The client of the OAuth service's grant and links.
    static constexpr const char* ClientId = "----";

    QString signInHost;
    QString callbackHost;
    QString releaseCode = QString::fromLatin1(BundleInfo::DefaultReleaseCode);

    static SignInConfiguration fromBundle(const BundleInfo& bundle = BundleInfo::main(),
                                          const BackendHosts& hosts = BackendHosts::fromBundle());

    // "b2bvolix://<callback host>/callback".
    QString callbackUri() const;
    // "https://<sign-in host>/oauth2/token".
    QUrl tokenUri() const;
    // The OAuth service's browser links: "https://<sign-in host>/oauth2/
    // authorize?env=<release code>&client_id=----&response_type=code&
    // redirect_uri=harborlinevpn%3A%2F%2Fhome", and the same with
    // "/oauth2/register".
    QString authorizeLink() const;
    QString registerLink() const;

private:
    QString link(const char* path) const;
};
