#include "EngineFakes.h"

KeelDeliver DeliveryQueue::deliverer() {
    return [this](std::function<void()> work) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    };
}

void DeliveryQueue::drain() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

bool DeliveryQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void RecordingEventTracking::time(const QString& event) {
    std::lock_guard lock(mutex_);
    timed_.append(event);
}

void RecordingEventTracking::track(const QString& event, const std::optional<QVariantMap>& properties) {
    std::lock_guard lock(mutex_);
    events_.push_back(Event{event, properties.value_or(QVariantMap())});
}

void RecordingEventTracking::identify(const QString&, bool, std::function<void()> completion) {
    if (completion)
        completion();
}

void RecordingEventTracking::reset(std::function<void()> completion) {
    if (completion)
        completion();
}

std::vector<RecordingEventTracking::Event> RecordingEventTracking::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

QStringList RecordingEventTracking::names() const {
    std::lock_guard lock(mutex_);
    QStringList names;
    for (const Event& event : events_)
        names.append(event.name);
    return names;
}

QStringList RecordingEventTracking::timed() const {
    std::lock_guard lock(mutex_);
    return timed_;
}

int RecordingEventTracking::count(const QString& name) const {
    return static_cast<int>(names().count(name));
}

std::optional<QVariantMap> RecordingEventTracking::last(const QString& name) const {
    std::lock_guard lock(mutex_);
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->name == name)
            return it->properties;
    }
    return std::nullopt;
}

void RecordingEventTracking::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    timed_.clear();
}

QString RecordingErrorSending::captureError(const ReportedError& error, const ErrorReportScope&) {
    errors.push_back(error);
    return QStringLiteral("report");
}

QString RecordingErrorSending::captureMessage(const QString& message, const ErrorReportScope& scope) {
    messages.push_back(Message{message, scope});
    return QStringLiteral("report");
}

void MemoryHelperTransport::send(const QStringList& request, LogHandler, ReplyHandler onReply) {
    requests.push_back(request);
    queue_.deliverer()([onReply, answer = reply]() { onReply(answer); });
}

QStringList MemoryHelperTransport::commands() const {
    QStringList commands;
    for (const QStringList& request : requests)
        commands.append(request.value(0));
    return commands;
}

bool NoHelperInstaller::install(QString* error) {
    if (error)
        *error = QStringLiteral("not in tests");
    return false;
}

NotificationRecorder::NotificationRecorder(NotificationCenter& center, const QStringList& names) {
    for (const QString& name : names) {
        observations_.push_back(center.addObserver(
            name, [this](const Notification& notification) { entries.push_back(notification); }));
    }
}

QStringList NotificationRecorder::names() const {
    QStringList names;
    for (const Notification& entry : entries)
        names.append(entry.name);
    return names;
}

std::vector<Notification> NotificationRecorder::named(const QString& name) const {
    std::vector<Notification> found;
    for (const Notification& entry : entries) {
        if (entry.name == name)
            found.push_back(entry);
    }
    return found;
}
