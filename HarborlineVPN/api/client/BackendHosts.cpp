#include "BackendHosts.h"

#include "ApiLogging.h"

#include <ServiceSites.h>
#include <UrlAuthority.h>

#include <QFile>
#include <QSslCertificate>

namespace {

// The authority of an https base address from the environment; empty (and
// a warning) when the text is not one.
QString authorityFromBaseUrl(const QString& variable, const QString& text) {
    const QString authority = ServiceSites::authorityOfBaseUrl(text);
    if (authority.isEmpty())
        qCWarning(lcApi).noquote() << variable << "is not an https base address and is ignored";
    return authority;
}

QString pick(const BundleInfo& bundle, const char* key, const QProcessEnvironment& environment,
             const char* variable, bool development) {
    if (development) {
        const QString name = QString::fromLatin1(variable);
        const QString value = environment.value(name);
        if (!value.isEmpty()) {
            const QString overridden = authorityFromBaseUrl(name, value);
            if (!overridden.isEmpty())
                return overridden;
        }
    }
    const QString host = bundle.value(QString::fromLatin1(key));
    if (host.isEmpty())
        qCWarning(lcApi) << "the bundle information has no" << key;
    return host;
}

} // namespace

BackendHosts::BackendHosts(QString api, QString assetStorage, QString contentDelivery, QString packageStorage)
    : m_api(std::move(api)), m_assetStorage(std::move(assetStorage)),
      m_contentDelivery(std::move(contentDelivery)), m_packageStorage(std::move(packageStorage)) {}

BackendHosts BackendHosts::fromBundle(const BundleInfo& bundle, const QProcessEnvironment& environment) {
    const bool development = isDevelopmentBuild(bundle);
    return BackendHosts(
        pick(bundle, ApiHostKey, environment, ApiBaseUrlVariable, development),
        pick(bundle, AssetStorageHostKey, environment, AssetBaseUrlVariable, development),
        pick(bundle, ContentDeliveryHostKey, environment, ContentDeliveryBaseUrlVariable, development),
        pick(bundle, PackageStorageHostKey, environment, PackageBaseUrlVariable, development));
}

QSslConfiguration BackendHosts::sslConfiguration(const BundleInfo& bundle,
                                                 const QProcessEnvironment& environment) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString caFile = environment.value(QString::fromLatin1(CaFileVariable));
    if (caFile.isEmpty() || !isDevelopmentBuild(bundle))
        return configuration;
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (authorities.isEmpty()) {
        qCWarning(lcApi) << CaFileVariable << "names no readable PEM certificate";
        return configuration;
    }
    configuration.addCaCertificates(authorities);
    return configuration;
}

const QString& BackendHosts::forKind(Host kind) const {
    switch (kind) {
    case Host::S3:
        return m_assetStorage;
    case Host::RemoteConfiguration:
        return m_contentDelivery;
    case Host::DialerGateway:
    case Host::FusionAuth:
        break;
    }
    return m_api;
}

QUrl BackendHosts::httpsUrl(const QString& authority, const QString& path) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(authority);
    url.setPath(path);
    return url;
}

QString BackendHosts::authority(const QUrl& url) {
    return UrlAuthority::of(url);
}

bool BackendHosts::isApiHost(const QUrl& url) const {
    return !url.host().isEmpty() && authority(url) == m_api;
}

bool BackendHosts::isDevelopmentBuild(const BundleInfo& bundle) {
    return bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey)) == QLatin1String("development");
}
