#pragma once

// Recording stand-ins for what the engine reports to and asks of the world.
#include <ErrorSending.h>
#include <EventTracking.h>
#include <HelperInstaller.h>
#include <HelperTransport.h>
#include <KeelDelivery.h>
#include <NotificationCenter.h>
#include <ReachabilityMonitor.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// Work handed to a deliverer waits here until the test runs it.
class DeliveryQueue {
public:
    KeelDeliver deliverer();
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// Analytics events as the library would have sent them.
class RecordingEventTracking : public EventTracking {
public:
    struct Event {
        QString name;
        QVariantMap properties;
    };

    void setUseIPAddressForGeoLocation(bool) override {}
    void time(const QString& event) override;
    void track(const QString& event, const std::optional<QVariantMap>& properties) override;
    void identify(const QString&, bool, std::function<void()> completion) override;
    void registerSuperProperties(const QVariantMap&) override {}
    void clearSuperProperties() override {}
    void reset(std::function<void()> completion) override;

    std::vector<Event> events() const;
    QStringList names() const;
    QStringList timed() const;
    int count(const QString& name) const;
    // The properties of the last event of that name; none when never sent.
    std::optional<QVariantMap> last(const QString& name) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    QStringList timed_;
};

// Error reports and messages as the hub would have sent them.
class RecordingErrorSending : public ErrorSending {
public:
    struct Message {
        QString text;
        ErrorReportScope scope;
    };

    void setUser(const std::optional<ErrorReportUser>&) override {}
    QString captureError(const ReportedError& error, const ErrorReportScope& scope) override;
    QString captureMessage(const QString& message, const ErrorReportScope& scope) override;
    ErrorReportScope getScope() override { return {}; }

    std::vector<ReportedError> errors;
    std::vector<Message> messages;
};

// The helper tool in memory: records each request and answers it with
// `reply`, through the test's delivery queue (never inside send()).
class MemoryHelperTransport : public HelperTransport {
public:
    explicit MemoryHelperTransport(DeliveryQueue& queue) : queue_(queue) {}

    void send(const QStringList& request, LogHandler onLog, ReplyHandler onReply) override;
    QStringList commands() const;

    HelperReply reply = HelperReply::fromNumber(0);
    std::vector<QStringList> requests;

private:
    DeliveryQueue& queue_;
};

class NoHelperInstaller : public HelperInstaller {
public:
    bool install(QString* error) override;
};

class FakeReachability : public ReachabilityMonitor {
public:
    ReachabilityStatus status() const override { return current; }
    void startListening(Listener) override {}
    void stopListening() override {}

    ReachabilityStatus current = ReachabilityStatus::Reachable;
};

// Every notification posted under the given names, in order.
class NotificationRecorder {
public:
    NotificationRecorder(NotificationCenter& center, const QStringList& names);

    QStringList names() const;
    std::vector<Notification> named(const QString& name) const;
    void clear() { entries.clear(); }

    std::vector<Notification> entries;

private:
    std::vector<NotificationCenter::Observation> observations_;
};
