#include "FirebaseHttp.h"

#include <QJsonDocument>
#include <QNetworkReply>

#include <algorithm>

FirebaseHttp::FirebaseHttp(QNetworkAccessManager& network, QSslConfiguration ssl, std::chrono::milliseconds timeout,
                           qint64 maxReplyBytes)
    : m_network(network), m_ssl(std::move(ssl)), m_timeout(timeout), m_maxReplyBytes(maxReplyBytes) {}

FirebaseHttp::~FirebaseHttp() {
    abandonAll();
}

void FirebaseHttp::abandonAll() {
    const QList<QPointer<QNetworkReply>> replies = std::exchange(m_replies, {});
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (!reply)
            continue;
        // Cut every connection first: aborting emits finished() at once.
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

QNetworkRequest FirebaseHttp::request(const QUrl& url) const {
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(int(m_timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", "application/json");
    return request;
}

void FirebaseHttp::get(const QUrl& url, const QString& bearer, QObject* context, Completion completion,
                       qint64 maxBytes) {
    QNetworkRequest r = request(url);
    r.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    send(m_network.get(r), context, std::move(completion), maxBytes);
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

void FirebaseHttp::send(QNetworkReply* reply, QObject* context, Completion completion, qint64 maxBytes) {
    m_replies.removeIf([](const QPointer<QNetworkReply>& pending) { return pending.isNull(); });
    m_replies.append(reply);
    auto shared = std::make_shared<Completion>(std::move(completion));
    auto oversized = std::make_shared<bool>(false);
    const qint64 cap = std::max<qint64>(0, std::min(maxBytes, m_maxReplyBytes));
    // An answer over the cap is not read further: the request ends as one
    // that got no answer.
    QObject::connect(reply, &QNetworkReply::downloadProgress, context, [reply, oversized, cap](qint64 received, qint64) {
        if (received > cap && !*oversized) {
            *oversized = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [this, reply, shared, oversized, cap] {
        m_replies.removeAll(reply);
        reply->deleteLater();
        Reply result;
        if (*oversized || reply->bytesAvailable() > cap) {
            result.oversized = true;
            result.failure = QStringLiteral("the answer is larger than %1 bytes").arg(cap);
            (*shared)(result);
            return;
        }
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = reply->readAll();
        result.bytes = bytes.size();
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
        (*shared)(result);
    });
    // A context that goes first takes the reply with it, without an answer.
    QObject::connect(context, &QObject::destroyed, reply, [reply] {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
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
