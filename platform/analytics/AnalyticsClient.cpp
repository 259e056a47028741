#include "AnalyticsClient.h"

#include <ServiceSites.h>

#include "AnalyticsLog.h"
#include "AnalyticsProperties.h"
#include "AnalyticsUploader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QThread>
#include <QUuid>

#include <utility>

namespace {

std::mutex mainInstanceMutex;
std::shared_ptr<AnalyticsClient> mainInstanceStorage;

void releaseMainInstance() {
    std::lock_guard lock(mainInstanceMutex);
    mainInstanceStorage.reset();
}

QString newAnonymousId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

double secondsSinceEpoch(const QDateTime& moment) {
    return static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
}

}  // namespace

AnalyticsClient::AnalyticsClient(Clock& clock)
    : clock_(clock), distinctId_(newAnonymousId()), serverUrl_(defaultServerUrl()) {}

AnalyticsClient::~AnalyticsClient() {
    if (flushTimer_ != 0) {
        clock_.cancel(flushTimer_);
    }
    // Replies still on their way die with the uploader, without callbacks.
    uploader_.reset();
}

std::shared_ptr<AnalyticsClient> AnalyticsClient::mainInstance() {
    std::lock_guard lock(mainInstanceMutex);
    if (!mainInstanceStorage) {
        auto client = std::make_shared<AnalyticsClient>();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            client->moveToThread(app->thread());
            // The client's network objects must go before the application.
            qAddPostRoutine(releaseMainInstance);
        }
        mainInstanceStorage = std::move(client);
    }
    return mainInstanceStorage;
}

void AnalyticsClient::setMainInstance(std::shared_ptr<AnalyticsClient> client) {
    std::lock_guard lock(mainInstanceMutex);
    mainInstanceStorage = std::move(client);
}

std::shared_ptr<AnalyticsClient> AnalyticsClient::initialize(const QString& token,
                                                             std::chrono::milliseconds flushInterval) {
    std::shared_ptr<AnalyticsClient> client = mainInstance();
    client->start(token, flushInterval);
    return client;
}

QUrl AnalyticsClient::defaultServerUrl() {
    return ServiceSites::fromBundle().analyticsUrl();
}

void AnalyticsClient::start(const QString& token, std::chrono::milliseconds flushInterval) {
    Clock::TimerId oldTimer = 0;
    {
        std::lock_guard lock(mutex_);
        token_ = token;
        if (token_.isEmpty()) {
            queue_.clear();
        }
        oldTimer = std::exchange(flushTimer_, 0);
    }
    if (oldTimer != 0) {
        clock_.cancel(oldTimer);
    }
    if (token.isEmpty()) {
        qCInfo(lcAnalytics) << "no project token: analytics off";
        return;
    }
    if (flushInterval.count() > 0) {
        const Clock::TimerId timer = clock_.scheduleRepeating(flushInterval, [this] { flush(); });
        std::lock_guard lock(mutex_);
        flushTimer_ = timer;
    }
}

bool AnalyticsClient::hasToken() const {
    std::lock_guard lock(mutex_);
    return !token_.isEmpty();
}

void AnalyticsClient::setServerUrl(const QUrl& url) {
    std::lock_guard lock(mutex_);
    serverUrl_ = url;
}

QUrl AnalyticsClient::serverUrl() const {
    std::lock_guard lock(mutex_);
    return serverUrl_;
}

void AnalyticsClient::setSslConfiguration(const QSslConfiguration& configuration) {
    std::lock_guard lock(mutex_);
    sslConfiguration_ = configuration;
}

bool AnalyticsClient::useIPAddressForGeoLocation() const {
    std::lock_guard lock(mutex_);
    return useIpForGeolocation_;
}

void AnalyticsClient::setUseIPAddressForGeoLocation(bool use) {
    std::lock_guard lock(mutex_);
    useIpForGeolocation_ = use;
}

void AnalyticsClient::time(const QString& event) {
    const std::int64_t now = clock_.monotonicMs();
    std::lock_guard lock(mutex_);
    timedEvents_.insert(event, now);
}

void AnalyticsClient::track(const QString& event, const QVariantMap& properties) {
    if (event.isEmpty()) {
        qCWarning(lcAnalytics) << "event without a name dropped";
        return;
    }
    const QDateTime now = clock_.now();
    const std::int64_t nowMs = clock_.monotonicMs();

    std::lock_guard lock(mutex_);
    if (token_.isEmpty()) {
        return;
    }
    QJsonObject json;
    json.insert("time", secondsSinceEpoch(now));
    if (auto started = timedEvents_.find(event); started != timedEvents_.end()) {
        json.insert("$duration", static_cast<double>(nowMs - started.value()) / 1000.0);
        timedEvents_.erase(started);
    }
    auto merge = [&json](const QVariantMap& map) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (AnalyticsProperties::isPropertyValue(it.value())) {
                json.insert(it.key(), AnalyticsProperties::toJson(it.value()));
            } else {
                qCWarning(lcAnalytics) << "property" << it.key() << "left out: not a property value";
            }
        }
    };
    merge(superProperties_);
    merge(properties);
    // "time" is the event's moment: a date or a number of seconds.
    const QVariant time = properties.contains("time") ? properties.value("time") : superProperties_.value("time");
    if (time.metaType().id() == QMetaType::QDateTime) {
        json.insert("time", secondsSinceEpoch(time.toDateTime()));
    } else if (!json.value("time").isDouble()) {
        json.insert("time", secondsSinceEpoch(now));
    }
    json.insert("distinct_id", distinctId_);
    json.insert("token", token_);
    json.insert("$insert_id", QUuid::createUuid().toString(QUuid::Id128));
    json.insert("$geolocate_ip", useIpForGeolocation_);

    if (queue_.size() >= MaxQueuedEvents) {
        queue_.removeFirst();
        qCWarning(lcAnalytics) << "queue full: oldest event dropped";
    }
    queue_.append(QJsonObject{{"event", event}, {"properties", json}});
}

void AnalyticsClient::identify(const QString& distinctId, std::function<void()> completion) {
    {
        std::lock_guard lock(mutex_);
        distinctId_ = distinctId;
    }
    if (completion) {
        runOnOwnerThread(std::move(completion));
    }
}

void AnalyticsClient::registerSuperProperties(const QVariantMap& properties) {
    std::lock_guard lock(mutex_);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (AnalyticsProperties::isPropertyValue(it.value())) {
            superProperties_.insert(it.key(), it.value());
        } else {
            qCWarning(lcAnalytics) << "super-property" << it.key() << "left out: not a property value";
        }
    }
}

void AnalyticsClient::clearSuperProperties() {
    std::lock_guard lock(mutex_);
    superProperties_.clear();
}

QVariantMap AnalyticsClient::currentSuperProperties() const {
    std::lock_guard lock(mutex_);
    return superProperties_;
}

QString AnalyticsClient::distinctId() const {
    std::lock_guard lock(mutex_);
    return distinctId_;
}

void AnalyticsClient::reset(std::function<void()> completion) {
    {
        std::lock_guard lock(mutex_);
        distinctId_ = newAnonymousId();
        superProperties_.clear();
        timedEvents_.clear();
    }
    if (completion) {
        runOnOwnerThread(std::move(completion));
    }
}

void AnalyticsClient::flush() {
    runOnOwnerThread([this] { sendNextBatch(); });
}

int AnalyticsClient::queuedEventCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

bool AnalyticsClient::isFlushing() const {
    std::lock_guard lock(mutex_);
    return flushing_;
}

void AnalyticsClient::sendNextBatch() {
    QList<QJsonObject> batch;
    QUrl url;
    std::optional<QSslConfiguration> ssl;
    {
        std::lock_guard lock(mutex_);
        if (flushing_ || token_.isEmpty() || queue_.isEmpty()) {
            return;
        }
        if (!serverUrl_.isValid()) {
            // No collection address (a development build outside the local
            // run): the events go nowhere.
            queue_.clear();
            return;
        }
        const qsizetype count = std::min<qsizetype>(queue_.size(), MaxBatchSize);
        batch = queue_.mid(0, count);
        queue_.remove(0, count);
        flushing_ = true;
        url = serverUrl_;
        ssl = sslConfiguration_;
    }
    QJsonArray body;
    for (const QJsonObject& event : batch) {
        body.append(event);
    }
    if (!uploader_) {
        uploader_ = std::make_unique<AnalyticsUploader>();
    }
    qCDebug(lcAnalytics) << "sending" << batch.size() << "events";
    uploader_->send(url, ssl, body, [this, batch](AnalyticsUploader::Outcome outcome) {
        bool more = false;
        {
            std::lock_guard lock(mutex_);
            flushing_ = false;
            if (outcome == AnalyticsUploader::Outcome::Retry && !token_.isEmpty()) {
                // Back to the front, in order; the oldest go when that overfills.
                QList<QJsonObject> merged = batch + queue_;
                if (merged.size() > MaxQueuedEvents) {
                    merged.remove(0, merged.size() - MaxQueuedEvents);
                }
                queue_ = std::move(merged);
            }
            more = outcome != AnalyticsUploader::Outcome::Retry && !queue_.isEmpty();
        }
        if (more) {
            sendNextBatch();
        }
    });
}

void AnalyticsClient::runOnOwnerThread(std::function<void()> fn) {
    if (QThread::currentThread() == thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}
