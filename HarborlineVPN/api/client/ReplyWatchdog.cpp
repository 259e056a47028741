#include "ReplyWatchdog.h"

#include "Dispatch.h"

#include <atomic>
#include <mutex>

struct ReplyWatchdog::State {
    State(QNetworkReply* r, Clock& c, std::chrono::milliseconds t) : reply(r), clock(c), timeout(t) {}

    QPointer<QNetworkReply> reply;
    Clock& clock;
    std::chrono::milliseconds timeout;
    std::mutex mutex;
    Clock::TimerId timer = 0;
    bool disarmed = false;
    std::atomic<bool> timedOut = false;
};

ReplyWatchdog::ReplyWatchdog(QNetworkReply* reply, Clock& clock, std::chrono::milliseconds timeout)
    : m_state(std::make_shared<State>(reply, clock, timeout)) {
    const std::weak_ptr<State> weak = m_state;
    const auto rearm = [weak] {
        if (const auto state = weak.lock())
            arm(state);
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, rearm);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, rearm);
    arm(m_state);
}

ReplyWatchdog::~ReplyWatchdog() {
    std::lock_guard lock(m_state->mutex);
    m_state->disarmed = true;
    if (m_state->timer != 0)
        m_state->clock.cancel(m_state->timer);
}

bool ReplyWatchdog::timedOut() const {
    return m_state->timedOut;
}

void ReplyWatchdog::arm(const std::shared_ptr<State>& state) {
    std::lock_guard lock(state->mutex);
    if (state->disarmed)
        return;
    if (state->timer != 0)
        state->clock.cancel(state->timer);
    const std::weak_ptr<State> weak = state;
    state->timer = state->clock.schedule(state->timeout, [weak] {
        const auto expire = [weak] {
            const auto current = weak.lock();
            if (!current || current->disarmed || !current->reply)
                return;
            current->timedOut = true;
            current->reply->abort();
        };
        if (Dispatch::isMainThread()) {
            expire();
        } else {
            Dispatch::mainAsync(expire);
        }
    });
}
