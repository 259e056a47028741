#include "FirebaseOptions.h"

#include "FirebaseLogging.h"

#include <QUrlQuery>

namespace {

// "host" or "host:port" of an https base address; empty when the text is not one.
QString authorityOf(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool bare = url.path().isEmpty() || url.path() == QLatin1String("/");
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !bare ||
        url.hasQuery() || !url.userInfo().isEmpty())
        return {};
    return url.port() == -1 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
}

QUrl httpsUrl(const QString& authority, const QString& encodedPath) {
    return QUrl(QStringLiteral("https://") + authority + encodedPath, QUrl::StrictMode);
}

} // namespace

FirebaseOptions::FirebaseOptions(QString authHost, QString tokenHost, QString firestoreHost, QString projectId,
                                 QString apiKey)
    : m_authHost(std::move(authHost)), m_tokenHost(std::move(tokenHost)), m_firestoreHost(std::move(firestoreHost)),
      m_projectId(std::move(projectId)), m_apiKey(std::move(apiKey)) {}

FirebaseOptions FirebaseOptions::fromBundle(const BundleInfo& bundle, const QProcessEnvironment& environment) {
    FirebaseOptions options(bundle.value(QString::fromLatin1(AuthHostKey)),
                            bundle.value(QString::fromLatin1(TokenHostKey)),
                            bundle.value(QString::fromLatin1(FirestoreHostKey)),
                            bundle.value(QString::fromLatin1(ProjectIdKey)), bundle.value(QString::fromLatin1(ApiKeyKey)));
    const bool development =
        bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey)) == QLatin1String("development");
    const QString base = environment.value(QString::fromLatin1(BaseUrlVariable));
    if (development && !base.isEmpty()) {
        const QString authority = authorityOf(base);
        if (authority.isEmpty()) {
            qCWarning(lcFirebase) << BaseUrlVariable << "is not an https base address and is ignored";
        } else {
            options.m_authHost = options.m_tokenHost = options.m_firestoreHost = authority;
        }
    }
    if (!options.isComplete())
        qCInfo(lcFirebase) << "this build has no Firebase project: in-app notifications from Firestore are off";
    return options;
}

bool FirebaseOptions::isComplete() const {
    return !m_authHost.isEmpty() && !m_tokenHost.isEmpty() && !m_firestoreHost.isEmpty() && !m_projectId.isEmpty() &&
           !m_apiKey.isEmpty();
}

QUrl FirebaseOptions::signInUrl() const {
    QUrl url = httpsUrl(m_authHost, QStringLiteral("/v1/accounts:signInWithCustomToken"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(m_apiKey)));
    url.setQuery(query);
    return url;
}

QUrl FirebaseOptions::refreshUrl() const {
    QUrl url = httpsUrl(m_tokenHost, QStringLiteral("/v1/token"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(m_apiKey)));
    url.setQuery(query);
    return url;
}

QUrl FirebaseOptions::documentsUrl(const QStringList& segments) const {
    QString path = QStringLiteral("/v1/projects/") + QString::fromLatin1(QUrl::toPercentEncoding(m_projectId)) +
                   QStringLiteral("/databases/(default)/documents");
    for (const QString& segment : segments)
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return httpsUrl(m_firestoreHost, path);
}
