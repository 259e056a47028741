#include "ErrorReportUploader.h"

#include "ErrorReportLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int TransferTimeoutMs = 30000;

}  // namespace

ErrorReportUploader::ErrorReportUploader() : network_(std::make_unique<QNetworkAccessManager>()) {}

ErrorReportUploader::~ErrorReportUploader() = default;

void ErrorReportUploader::send(const Post& post, const std::optional<QSslConfiguration>& ssl,
                               std::function<void()> done) {
    QNetworkRequest request(post.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, post.contentType);
    request.setRawHeader("X-Sentry-Auth", post.authHeader);
    request.setTransferTimeout(TransferTimeoutMs);
    if (ssl) {
        request.setSslConfiguration(*ssl);
    }
    QNetworkReply* reply = network_->post(request, post.body);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, eventId = post.eventId, done = std::move(done)] {
                         reply->deleteLater();
                         const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         if (!status.isValid()) {
                             qCWarning(lcErrorReport) << "report" << eventId << "not sent:" << reply->error();
                         } else if (status.toInt() < 200 || status.toInt() >= 300) {
                             qCWarning(lcErrorReport) << "report" << eventId << "refused, status" << status.toInt();
                         } else {
                             qCDebug(lcErrorReport) << "report" << eventId << "sent";
                         }
                         if (done) {
                             done();
                         }
                     });
}
