#include "SignInConfiguration.h"

SignInConfiguration SignInConfiguration::fromBundle(const BundleInfo& bundle, const BackendHosts& hosts) {
    SignInConfiguration configuration;
    configuration.signInHost = ServiceSites::fromBundle(bundle).authority(ServiceSites::Site::SignIn);
    if (configuration.signInHost.isEmpty())
        configuration.signInHost = hosts.api();
    configuration.callbackHost = bundle.value(QLatin1String(CallbackHostKey));
    if (configuration.callbackHost.isEmpty())
        configuration.callbackHost = bundle.value(QLatin1String(BundleInfo::ApplicationBundleIdentifierKey));
    configuration.releaseCode = bundle.releaseCode();
    return configuration;
}

QString SignInConfiguration::callbackUri() const {
    return QStringLiteral("%1://%2%3")
        .arg(QLatin1String(CallbackScheme), callbackHost, QLatin1String(CallbackPath));
}

QUrl SignInConfiguration::tokenUri() const {
    return BackendHosts::httpsUrl(signInHost, QStringLiteral("/oauth2/token"));
}

QString SignInConfiguration::authorizeLink() const {
    return link("/oauth2/authorize");
}

QString SignInConfiguration::registerLink() const {
    return link("/oauth2/register");
}

QString SignInConfiguration::link(const char* path) const {
    // Built by concatenation: the encoded redirect holds "%3A" and "%2F".
    return QStringLiteral("https://") + signInHost + QLatin1String(path) + QStringLiteral("?env=") +
           releaseCode + QStringLiteral("&client_id=") + QLatin1String(ClientId) +
           QStringLiteral("&response_type=code&redirect_uri=harborlinevpn%3A%2F%2Fhome");
}
