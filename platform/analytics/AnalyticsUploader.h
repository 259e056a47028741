#pragma once

#include <QJsonArray>
#include <QSslConfiguration>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// Posts one batch of analytics events and tells how it went.
//
// Wire format: POST <server address>, "Content-Type: application/json",
// body a JSON array of event objects (see AnalyticsClient). A 2xx answer
// means the batch was taken; a network failure, 408, 429 or a 5xx answer
// means it may be sent again later; any other answer means the server
// refuses the batch and sending it again would not help. The reason the
// server gives for an answer other than 2xx is logged with its status; the
// batch is not.
//
// Lives on the thread that created it (its network access manager does).
class AnalyticsUploader {
public:
    enum class Outcome { Delivered, Retry, Rejected };

    AnalyticsUploader();
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // `done` runs exactly once, on the uploader's thread, unless the
    // uploader goes away first.
    void send(const QUrl& url, const std::optional<QSslConfiguration>& ssl, const QJsonArray& batch,
              std::function<void(Outcome)> done);

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};
