#include "NotificationCenter.h"

#include <QHash>

#include <algorithm>
#include <atomic>

struct NotificationCenter::State {
    mutable std::mutex mutex;
    QHash<QString, std::vector<std::shared_ptr<Observation::Entry>>> observers;

    void remove(const std::shared_ptr<Observation::Entry>& entry);
};

struct NotificationCenter::Observation::Entry {
    Entry(QString name, Handler handler, std::weak_ptr<NotificationCenter::State> center)
        : name(std::move(name)), handler(std::move(handler)), center(std::move(center)) {}

    const QString name;
    const Handler handler;
    const std::weak_ptr<NotificationCenter::State> center;
    // Cleared on removal; a delivery already under way skips the observer from then on.
    std::atomic<bool> active{true};
};

void NotificationCenter::State::remove(const std::shared_ptr<Observation::Entry>& entry) {
    std::lock_guard lock(mutex);
    const auto it = observers.find(entry->name);
    if (it == observers.end())
        return;
    auto& list = it.value();
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (list.empty())
        observers.erase(it);
}

NotificationCenter::Observation::Observation(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

NotificationCenter::Observation::~Observation() {
    reset();
}

NotificationCenter::Observation::Observation(Observation&& other) noexcept
    : entry_(std::move(other.entry_)) {}

NotificationCenter::Observation& NotificationCenter::Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void NotificationCenter::Observation::reset() {
    const std::shared_ptr<Entry> entry = std::move(entry_);
    entry_.reset();
    if (!entry)
        return;
    entry->active = false;
    if (const auto center = entry->center.lock())
        center->remove(entry);
}

bool NotificationCenter::Observation::isActive() const {
    return entry_ && entry_->active && !entry_->center.expired();
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Observation NotificationCenter::addObserver(const QString& name, Handler handler) {
    auto entry = std::make_shared<Observation::Entry>(name, std::move(handler), state_);
    std::lock_guard lock(state_->mutex);
    state_->observers[name].push_back(entry);
    return Observation(std::move(entry));
}

void NotificationCenter::post(const QString& name, std::any object, QVariantMap userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
    // Deliver to a snapshot, outside the lock, so handlers may post, add and
    // remove observers freely.
    std::vector<std::shared_ptr<Observation::Entry>> snapshot;
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->observers.constFind(notification.name);
        if (it == state_->observers.constEnd())
            return;
        snapshot = it.value();
    }
    for (const auto& entry : snapshot) {
        if (entry->active && entry->handler)
            entry->handler(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->observers.constFind(name);
    if (it == state_->observers.constEnd())
        return 0;
    return static_cast<int>(it.value().size());
}
