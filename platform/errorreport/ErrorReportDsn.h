#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A parsed DSN: "https://<key>@<host>[:<port>]/[<path>/]<project>".
//
// Reports go to "https://<host>[:<port>]/[<path>/]api/<project>/store/" and
// a session to ".../api/<project>/envelope/", each with the header
// "X-Sentry-Auth: Sentry sentry_version=7, sentry_client=<client>,
// sentry_key=<key>" (the protocol of that store interface). Only https
// DSNs are accepted: the key must not travel in the clear.
class ErrorReportDsn {
public:
    // None when `dsn` is not of that form.
    static std::optional<ErrorReportDsn> parse(const QString& dsn);

    const QString& publicKey() const { return publicKey_; }
    const QString& projectId() const { return projectId_; }
    QUrl storeUrl() const;
    QUrl envelopeUrl() const;
    // The value of the authentication header.
    QByteArray authHeader(const QString& clientName) const;

private:
    QUrl apiUrl(const QString& endpoint) const;

    QUrl base_;  // scheme, host, port and path prefix
    QString publicKey_;
    QString projectId_;
};
