#include "ErrorReportHub.h"

#include "ErrorReportDsn.h"
#include "ErrorReportLog.h"
#include "ErrorReportUploader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

namespace {

QString isoTimestamp(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QString clientName() {
    return QStringLiteral("%1/%2").arg(QLatin1String(ErrorReportHub::ClientName),
                                       QLatin1String(ErrorReportHub::ClientVersion));
}

QJsonObject tagsJson(const QMap<QString, QString>& tags) {
    QJsonObject json;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        json.insert(it.key(), it.value());
    }
    return json;
}

}  // namespace

ErrorReportHub::ErrorReportHub(Clock& clock) : clock_(clock) {}

ErrorReportHub::~ErrorReportHub() {
    // Posts still on their way die with the uploader.
    uploader_.reset();
}

void ErrorReportHub::start(const ErrorReportOptions& options) {
    bool openSession = false;
    {
        std::lock_guard lock(mutex_);
        options_ = options;
        std::optional<ErrorReportDsn> dsn = ErrorReportDsn::parse(options.dsn);
        dsn_ = dsn ? std::make_unique<ErrorReportDsn>(*dsn) : nullptr;
        scope_.clear();
        user_.reset();
        if (dsn_ && options.enableAutoSessionTracking && sessionId_.isEmpty()) {
            sessionId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
            openSession = true;
        }
    }
    if (!isEnabled()) {
        qCInfo(lcErrorReport) << "no usable DSN: error reports are not sent";
        return;
    }
    if (openSession) {
        const QJsonObject session = sessionEnvelopeItem();
        QByteArray body = QJsonDocument(QJsonObject{{"sent_at", isoTimestamp(clock_.now())}})
                              .toJson(QJsonDocument::Compact);
        body += '\n';
        body += QJsonDocument(QJsonObject{{"type", "session"}}).toJson(QJsonDocument::Compact);
        body += '\n';
        body += QJsonDocument(session).toJson(QJsonDocument::Compact);
        QUrl url;
        {
            std::lock_guard lock(mutex_);
            url = dsn_->envelopeUrl();
        }
        post(url, "application/x-sentry-envelope", body, session.value("sid").toString());
    }
}

QJsonObject ErrorReportHub::sessionEnvelopeItem() const {
    std::lock_guard lock(mutex_);
    const QString now = isoTimestamp(clock_.now());
    return QJsonObject{
        {"sid", sessionId_},
        {"init", true},
        {"started", now},
        {"timestamp", now},
        {"status", "ok"},
        {"errors", 0},
        {"attrs", QJsonObject{{"release", options_.releaseName}, {"environment", options_.environment}}},
    };
}

ErrorReportOptions ErrorReportHub::options() const {
    std::lock_guard lock(mutex_);
    return options_;
}

bool ErrorReportHub::isEnabled() const {
    std::lock_guard lock(mutex_);
    return dsn_ != nullptr;
}

void ErrorReportHub::setSslConfiguration(const QSslConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    sslConfiguration_ = configuration;
}

void ErrorReportHub::setUser(const std::optional<ErrorReportUser>& user) {
    std::lock_guard lock(mutex_);
    user_ = user;
}

std::optional<ErrorReportUser> ErrorReportHub::user() const {
    std::lock_guard lock(mutex_);
    return user_;
}

ErrorReportScope ErrorReportHub::getScope() const {
    std::lock_guard lock(mutex_);
    return scope_;
}

void ErrorReportHub::configureScope(const std::function<void(ErrorReportScope&)>& configure) {
    std::lock_guard lock(mutex_);
    configure(scope_);
}

QString ErrorReportHub::captureError(const ReportedError& error, const ErrorReportScope& scope) {
    const QJsonObject nsError{{"domain", error.domain}, {"code", static_cast<double>(error.code)}};
    const QJsonObject exception{
        {"type", error.domain},
        {"value", error.description},
        {"mechanism", QJsonObject{{"type", "generic"}, {"meta", QJsonObject{{"ns_error", nsError}}}}},
    };
    return capture(QJsonObject{{"exception", QJsonObject{{"values", QJsonArray{exception}}}}}, scope);
}

QString ErrorReportHub::captureMessage(const QString& message, const ErrorReportScope& scope) {
    return capture(QJsonObject{{"message", QJsonObject{{"formatted", message}}}}, scope);
}

QString ErrorReportHub::capture(QJsonObject report, const ErrorReportScope& scope) {
    const QString eventId = QUuid::createUuid().toString(QUuid::Id128);
    QUrl url;
    {
        std::lock_guard lock(mutex_);
        if (!dsn_) {
            return {};
        }
        url = dsn_->storeUrl();
        report.insert("event_id", eventId);
        report.insert("timestamp", isoTimestamp(clock_.now()));
        report.insert("platform", "native");
        report.insert("level", errorReportLevelName(scope.level().value_or(ErrorReportLevel::Error)));
        report.insert("release", options_.releaseName);
        report.insert("dist", options_.dist);
        report.insert("environment", options_.environment);
        report.insert("tags", tagsJson(scope.tags()));
        report.insert("extra", QJsonObject::fromVariantMap(scope.extras()));
        if (user_) {
            report.insert("user", QJsonObject{{"id", user_->userId}, {"username", user_->username}});
        }
        report.insert("sdk", QJsonObject{{"name", ClientName}, {"version", ClientVersion}});
    }
    post(url, "application/json", QJsonDocument(report).toJson(QJsonDocument::Compact), eventId);
    return eventId;
}

void ErrorReportHub::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                          const QString& id) {
    ErrorReportUploader::Post request;
    std::optional<QSslConfiguration> ssl;
    {
        std::lock_guard lock(mutex_);
        if (!dsn_) {
            return;
        }
        request = {url, dsn_->authHeader(clientName()), contentType, body, id};
        ssl = sslConfiguration_;
        ++pendingPosts_;
    }
    auto send = [this, request, ssl] {
        if (!uploader_) {
            uploader_ = std::make_unique<ErrorReportUploader>();
        }
        uploader_->send(request, ssl, [this] {
            std::lock_guard lock(mutex_);
            --pendingPosts_;
        });
    };
    if (QThread::currentThread() == thread()) {
        send();
    } else {
        QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
    }
}

int ErrorReportHub::pendingPosts() const {
    std::lock_guard lock(mutex_);
    return pendingPosts_;
}
