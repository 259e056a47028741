#pragma once

#include "BundleInfo.h"
#include "Host.h"

#include <QProcessEnvironment>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

// The four hosts the client talks to, each an authority ("host" or
// "host:port") used with the scheme "https": the API host (dialler gateway
// and sign-in endpoints), the asset storage host, the content-delivery host
// and the package storage host of the update download.
//
// They come from the bundle information of the build. A development build
// (the "Build Environment" is "development") also takes base addresses from
// the environment, so that tests and the local run can point it at a local
// back end; production builds ignore those variables.
class BackendHosts {
public:
    // Bundle information keys.
    static constexpr const char* ApiHostKey = "API Host";
    static constexpr const char* AssetStorageHostKey = "Asset Storage Host";
    static constexpr const char* ContentDeliveryHostKey = "Content Delivery Host";
    static constexpr const char* PackageStorageHostKey = "Package Storage Host";

    // Environment variables of development builds: https base addresses
    // ("https://127.0.0.1:8443") that replace the hosts above, and a PEM file
    // of certificate authorities to trust besides the system's ones.
    static constexpr const char* ApiBaseUrlVariable = "HV_API_BASE_URL";
    static constexpr const char* AssetBaseUrlVariable = "HV_ASSET_BASE_URL";
    static constexpr const char* ContentDeliveryBaseUrlVariable = "HV_CDN_BASE_URL";
    static constexpr const char* PackageBaseUrlVariable = "HV_PACKAGE_BASE_URL";
    static constexpr const char* CaFileVariable = "HV_API_CA_FILE";

    BackendHosts() = default;
    BackendHosts(QString api, QString assetStorage, QString contentDelivery, QString packageStorage);

    // The build's hosts (with the environment's overrides in development).
    static BackendHosts
    fromBundle(const BundleInfo& bundle = BundleInfo::main(),
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // TLS settings of every request: the system's defaults, with certificate
    // checks on; a development build adds the authorities of the file named
    // by HV_API_CA_FILE.
    static QSslConfiguration
    sslConfiguration(const BundleInfo& bundle = BundleInfo::main(),
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    const QString& api() const { return m_api; }
    const QString& assetStorage() const { return m_assetStorage; }
    const QString& contentDelivery() const { return m_contentDelivery; }
    const QString& packageStorage() const { return m_packageStorage; }

    // The host of an endpoint's kind: the API host for DialerGateway and
    // FusionAuth, the asset storage host for S3, the content-delivery host
    // for RemoteConfiguration.
    const QString& forKind(Host kind) const;

    // "https://<authority>" with `path`.
    static QUrl httpsUrl(const QString& authority, const QString& path);
    // The URL's host, with ":port" when it names one.
    static QString authority(const QUrl& url);
    // Whether the URL goes to the API host (same host and port).
    bool isApiHost(const QUrl& url) const;

    static bool isDevelopmentBuild(const BundleInfo& bundle);

private:
    QString m_api;
    QString m_assetStorage;
    QString m_contentDelivery;
    QString m_packageStorage;
};
