#pragma once

#include "Clock.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AnalyticsUploader;

// The analytics client: events with properties, sent in batches to one
// collection address over HTTPS.
//
// The process has one main instance (mainInstance()), which the
// application starts with its project token and a flush interval
// (initialize()). Without a token no event is kept and nothing is sent.
//
// Each tracked event becomes, at the moment it is tracked, one JSON object
//
//     {"event": "<name>",
//      "properties": {<super-properties>, <event properties>,
//                     "time": <seconds since 1970, UTC, fractional>,
//                     "distinct_id": "<user id>", "token": "<project token>",
//                     "$insert_id": "<unique id of this event>",
//                     "$geolocate_ip": <true|false>,
//                     "$duration": <seconds, timed events only>}}
//
// Event properties override super-properties of the same key; a "time"
// given as a date or a number replaces the tracking moment; "distinct_id",
// "token" and "$insert_id" are always the client's. Dates elsewhere are ISO
// 8601 texts in UTC. Events wait in a queue (at most MaxQueuedEvents; the
// oldest go first when it is full) and are posted by the flush timer, or by
// flush(), as JSON arrays of at most MaxBatchSize events (AnalyticsUploader).
// A batch that could not be delivered goes back to the front of the queue
// for the next flush. The queue lives in memory only.
//
// All operations may be called from any thread; the client serialises its
// state with a lock and does its network work on the thread it belongs to
// (the main thread for the main instance). Completions run on that thread.
class AnalyticsClient : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxBatchSize = 50;
    static constexpr int MaxQueuedEvents = 10000;

    explicit AnalyticsClient(Clock& clock = Clock::defaultClock());
    ~AnalyticsClient() override;

    // The process's main instance, made on first use (without a token until
    // initialize() runs). Tests may replace it with setMainInstance().
    static std::shared_ptr<AnalyticsClient> mainInstance();
    static void setMainInstance(std::shared_ptr<AnalyticsClient> client);
    // Starts the main instance with `token` and `flushInterval` and returns
    // it. Starting it again keeps its user, super-properties and queue.
    static std::shared_ptr<AnalyticsClient> initialize(const QString& token,
                                                       std::chrono::milliseconds flushInterval);
    // The collection address fixed by the build.
    static QUrl defaultServerUrl();

    // Sets the project token and (re)arms the flush timer; an interval of 0
    // leaves flushing to flush(). An empty token stops sending and drops the
    // queue.
    void start(const QString& token, std::chrono::milliseconds flushInterval);
    bool hasToken() const;

    void setServerUrl(const QUrl& url);
    QUrl serverUrl() const;
    // TLS settings for the uploads (the system's trusted roots when unset).
    void setSslConfiguration(const QSslConfiguration& configuration);

    // Whether the collection side may place the user by the sender's
    // address; recorded on each event at the moment it is tracked.
    bool useIPAddressForGeoLocation() const;
    void setUseIPAddressForGeoLocation(bool use);

    // Starts timing `event`: the next tracked event of that name carries the
    // seconds since then as "$duration".
    void time(const QString& event);
    // Queues one event. Values that are not property values
    // (AnalyticsProperties) are left out, each one logged by key.
    void track(const QString& event, const QVariantMap& properties = {});
    // Attaches the following events to `distinctId`.
    void identify(const QString& distinctId, std::function<void()> completion = {});
    void registerSuperProperties(const QVariantMap& properties);
    void clearSuperProperties();
    QVariantMap currentSuperProperties() const;
    QString distinctId() const;
    // Forgets the user (a new anonymous id), the super-properties and the
    // timed events. Events already queued are still sent.
    void reset(std::function<void()> completion = {});

    // Sends the queue now, batch after batch, unless a batch is on its way.
    void flush();
    int queuedEventCount() const;
    // True while a batch is on its way.
    bool isFlushing() const;

private:
    void sendNextBatch();
    void runOnOwnerThread(std::function<void()> fn);

    Clock& clock_;
    mutable std::mutex mutex_;
    QString token_;
    QString distinctId_;
    QVariantMap superProperties_;
    QMap<QString, std::int64_t> timedEvents_;  // event name -> monotonic ms
    bool useIpForGeolocation_ = true;
    QList<QJsonObject> queue_;
    bool flushing_ = false;
    QUrl serverUrl_;
    std::optional<QSslConfiguration> sslConfiguration_;
    Clock::TimerId flushTimer_ = 0;
    std::unique_ptr<AnalyticsUploader> uploader_;
};
