#include "UrlAuthority.h"

QString UrlAuthority::of(const QUrl& url) {
    QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return {};
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int port = url.port();
    return port < 0 || port == 443 ? host : host + QLatin1Char(':') + QString::number(port);
}

QString UrlAuthority::normalized(const QString& authority) {
    const QString text = authority.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('@')))
        return {};
    const QUrl url(QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!url.isValid() || !url.path().isEmpty())
        return {};
    return of(url);
}
