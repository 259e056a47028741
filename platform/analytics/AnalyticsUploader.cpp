#include "AnalyticsUploader.h"

#include "AnalyticsLog.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int TransferTimeoutMs = 30000;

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
        qCInfo(lcAnalytics) << "batch not taken, status" << status << "- kept for the next flush";
        return AnalyticsUploader::Outcome::Retry;
    }
    qCWarning(lcAnalytics) << "batch refused, status" << status << "- dropped";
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
