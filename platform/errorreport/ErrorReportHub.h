#pragma once

#include "Clock.h"
#include "ErrorReportOptions.h"
#include "ErrorReportScope.h"
#include "ErrorReportUser.h"
#include "ReportedError.h"

#include <QJsonObject>
#include <QObject>
#include <QSslConfiguration>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class ErrorReportDsn;
class ErrorReportUploader;

// The error-reporting hub: the options the client was started with, the
// scope and the user of the reports, and the capture of errors and messages.
//
// Each capture builds its report at once, on the caller's thread, from the
// scope it is given and the hub's user and options, and posts it to the DSN's
// store address (ErrorReportDsn) as one JSON object:
//
//     {"event_id": "<32 hex digits>", "timestamp": "<ISO 8601, UTC>",
//      "platform": "native", "level": "error",
//      "release": ..., "dist": ..., "environment": ...,
//      "tags": {...}, "extra": {...}, "user": {"id": ..., "username": ...},
//      "message": {"formatted": "<text>"}                      (messages)
//      "exception": {"values": [{"type": "<domain>",          (errors)
//                                "value": "<description>",
//                                "mechanism": {"type": "generic", "meta":
//                                  {"ns_error": {"domain": ..., "code": ...}}}}]},
//      "sdk": {"name": ..., "version": ...}}
//
// Without a usable DSN nothing is sent. With session tracking on, the first
// start with a usable DSN also opens one session for the run and posts it as
// an envelope.
//
// Safe to use from any thread; network work runs on the hub's own thread.
class ErrorReportHub : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ClientName = "harborlinevpn-errorreport";
    static constexpr const char* ClientVersion = "1.0";

    explicit ErrorReportHub(Clock& clock = Clock::defaultClock());
    ~ErrorReportHub() override;

    // Takes `options` and starts from an empty scope and no user, as a newly
    // started client does.
    void start(const ErrorReportOptions& options);
    ErrorReportOptions options() const;
    // True when started with a usable DSN.
    bool isEnabled() const;
    // TLS settings for the posts (the system's trusted roots when unset).
    void setSslConfiguration(const QSslConfiguration& configuration);

    // The user of later reports; none removes it.
    void setUser(const std::optional<ErrorReportUser>& user);
    std::optional<ErrorReportUser> user() const;

    // A copy of the hub's scope.
    ErrorReportScope getScope() const;
    // Changes the hub's own scope, which later getScope() copies start from.
    void configureScope(const std::function<void(ErrorReportScope&)>& configure);

    // Sends a report with `scope` (level error when the scope has none).
    // Returns the report's id, or an empty text when nothing is sent.
    QString captureError(const ReportedError& error, const ErrorReportScope& scope);
    QString captureMessage(const QString& message, const ErrorReportScope& scope);

    // Posts on their way (reports and sessions).
    int pendingPosts() const;

private:
    QString capture(QJsonObject report, const ErrorReportScope& scope);
    void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body, const QString& id);
    QJsonObject sessionEnvelopeItem() const;

    Clock& clock_;
    mutable std::mutex mutex_;
    ErrorReportOptions options_;
    std::unique_ptr<ErrorReportDsn> dsn_;
    ErrorReportScope scope_;
    std::optional<ErrorReportUser> user_;
    std::optional<QSslConfiguration> sslConfiguration_;
    QString sessionId_;
    int pendingPosts_ = 0;
    std::unique_ptr<ErrorReportUploader> uploader_;
};
