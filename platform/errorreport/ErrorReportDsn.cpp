#include "ErrorReportDsn.h"

#include <QRegularExpression>

std::optional<ErrorReportDsn> ErrorReportDsn::parse(const QString& dsn) {
    const QUrl url(dsn.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        url.userName().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    QString path = url.path();
    while (path.endsWith('/')) {
        path.chop(1);
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return std::nullopt;
    }
    const QString project = path.mid(slash + 1);
    static const QRegularExpression projectPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!projectPattern.match(project).hasMatch()) {
        return std::nullopt;
    }

    ErrorReportDsn parsed;
    parsed.publicKey_ = url.userName();
    parsed.projectId_ = project;
    parsed.base_.setScheme(url.scheme());
    parsed.base_.setHost(url.host());
    parsed.base_.setPort(url.port());
    parsed.base_.setPath(path.left(slash + 1));  // keeps a leading path prefix
    return parsed;
}

QUrl ErrorReportDsn::apiUrl(const QString& endpoint) const {
    QUrl url = base_;
    url.setPath(base_.path() + QStringLiteral("api/") + projectId_ + '/' + endpoint + '/');
    return url;
}

QUrl ErrorReportDsn::storeUrl() const {
    return apiUrl(QStringLiteral("store"));
}

QUrl ErrorReportDsn::envelopeUrl() const {
    return apiUrl(QStringLiteral("envelope"));
}

QByteArray ErrorReportDsn::authHeader(const QString& clientName) const {
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
        .arg(clientName, publicKey_)
        .toUtf8();
}
