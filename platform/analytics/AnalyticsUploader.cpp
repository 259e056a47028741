#include "AnalyticsUploader.h"

#include "AnalyticsLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int TransferTimeoutMs = 30000;

constexpr qsizetype MaxReasonLength = 200;

// The reason a collector gives for an answer other than 2xx: the text of an
// "error" (or "error"."message", "message", "header"."message") of a JSON
// answer, or the first line of a plain-text one; one line, cut short. The
// rest of the answer is never logged: it could repeat what was sent.
QString refusalReason(QNetworkReply* reply) {
    const QByteArray body = reply->read(64 * 1024);
    QString reason;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonObject object = document.object();
        const QJsonValue error = object.value(QStringLiteral("error"));
        const QJsonValue header = object.value(QStringLiteral("header"));
        if (error.isString())
            reason = error.toString();
        else if (error.isObject())
            reason = error.toObject().value(QStringLiteral("message")).toString();
        else if (object.value(QStringLiteral("message")).isString())
            reason = object.value(QStringLiteral("message")).toString();
        else if (header.isObject())
            reason = header.toObject().value(QStringLiteral("message")).toString();
    } else if (reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/plain"))) {
        reason = QString::fromUtf8(body).section(QLatin1Char('\n'), 0, 0);
    }
    for (QChar& c : reason) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    reason = reason.trimmed();
    if (reason.size() > MaxReasonLength)
        reason = reason.left(MaxReasonLength) + QStringLiteral("…");
    return reason.isEmpty() ? QStringLiteral("no reason given") : reason;
}

AnalyticsUploader::Outcome outcomeOf(QNetworkReply* reply) {
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        qCInfo(lcAnalytics) << "batch not sent:" << reply->error();
        return AnalyticsUploader::Outcome::Retry;
    }
    const int status = statusAttribute.toInt();
    if (status >= 200 && status < 300) {
        return AnalyticsUploader::Outcome::Delivered;
    }
    if (status == 408 || status == 429 || status >= 500) {
        qCInfo(lcAnalytics).noquote() << "batch not taken, status" << status << "(" + refusalReason(reply) + ")"
                                      << "- kept for the next flush";
        return AnalyticsUploader::Outcome::Retry;
    }
    qCWarning(lcAnalytics).noquote() << "batch refused, status" << status << "(" + refusalReason(reply) + ")"
                                     << "- dropped";
    return AnalyticsUploader::Outcome::Rejected;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader() : network_(std::make_unique<QNetworkAccessManager>()) {}

AnalyticsUploader::~AnalyticsUploader() = default;

void AnalyticsUploader::send(const QUrl& url, const std::optional<QSslConfiguration>& ssl, const QJsonArray& batch,
                             std::function<void(Outcome)> done) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(TransferTimeoutMs);
    if (ssl) {
        request.setSslConfiguration(*ssl);
    }
    QNetworkReply* reply = network_->post(request, QJsonDocument(batch).toJson(QJsonDocument::Compact));
    // The reply is a child of the manager: it dies with the uploader, and
    // then `done` is not called.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        done(outcomeOf(reply));
    });
}
