#include "FirebaseHttp.h"

#include <QJsonDocument>
#include <QNetworkReply>

FirebaseHttp::FirebaseHttp(QNetworkAccessManager& network, QSslConfiguration ssl, std::chrono::milliseconds timeout)
    : m_network(network), m_ssl(std::move(ssl)), m_timeout(timeout) {}

QNetworkRequest FirebaseHttp::request(const QUrl& url) const {
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(int(m_timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", "application/json");
    return request;
}

void FirebaseHttp::get(const QUrl& url, const QString& bearer, QObject* context, Completion completion) {
    QNetworkRequest r = request(url);
    r.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    send(m_network.get(r), context, std::move(completion));
}

void FirebaseHttp::postJson(const QUrl& url, const QJsonObject& body, QObject* context, Completion completion) {
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    send(m_network.post(r, QJsonDocument(body).toJson(QJsonDocument::Compact)), context, std::move(completion));
}

void FirebaseHttp::postForm(const QUrl& url, const QByteArray& form, QObject* context, Completion completion) {
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    send(m_network.post(r, form), context, std::move(completion));
}

void FirebaseHttp::send(QNetworkReply* reply, QObject* context, Completion completion) {
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, completion = std::move(completion)] {
        reply->deleteLater();
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = reply->readAll();
        if (result.status == 0) {
            result.failure = QStringLiteral("no answer (network error %1)").arg(int(reply->error()));
        } else if (!bytes.isEmpty()) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
            if (error.error == QJsonParseError::NoError && document.isObject())
                result.body = document.object();
            else
                result.malformed = true;
        }
        completion(result);
    });
    // A context that goes first takes the reply with it.
    QObject::connect(context, &QObject::destroyed, reply, [reply] { reply->abort(); });
}

QString FirebaseHttp::errorStatus(const QJsonObject& body) {
    const QJsonValue error = body.value(QStringLiteral("error"));
    if (error.isObject())
        return error.toObject().value(QStringLiteral("status")).toString();
    // The secure-token service answers {"error": "invalid_grant", ...} in some cases.
    return error.toString();
}

QString FirebaseHttp::errorMessage(const QJsonObject& body) {
    const QJsonValue error = body.value(QStringLiteral("error"));
    if (error.isObject())
        return error.toObject().value(QStringLiteral("message")).toString();
    return body.value(QStringLiteral("error_description")).toString();
}
