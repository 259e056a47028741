#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// Posts one report (or session envelope). Reports are not sent again when
// a post fails: the failure is logged and the report is gone.
//
// Lives on the thread that created it (its network access manager does).
class ErrorReportUploader {
public:
    ErrorReportUploader();
    ~ErrorReportUploader();
    ErrorReportUploader(const ErrorReportUploader&) = delete;
    ErrorReportUploader& operator=(const ErrorReportUploader&) = delete;

    struct Post {
        QUrl url;
        QByteArray authHeader;
        QByteArray contentType;
        QByteArray body;
        QString eventId;  // for the log
    };
    // `done` runs once the post has ended (on the uploader's thread), unless
    // the uploader goes away first.
    void send(const Post& post, const std::optional<QSslConfiguration>& ssl, std::function<void()> done);

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};
