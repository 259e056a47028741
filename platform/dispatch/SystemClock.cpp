#include "SystemClock.h"

#include "DispatchLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

struct SystemClock::State {
    struct Timer {
        std::shared_ptr<std::function<void()>> fn;
        bool repeating = false;
        QPointer<QTimer> timer; // set once created on the main thread
    };

    std::mutex mutex;
    TimerId nextId = 1;
    std::map<TimerId, Timer> timers;
};

namespace {

bool onMainThread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs `fn` on the main thread: now when already there, else on its event loop.
void onMain(std::function<void()> fn) {
    if (onMainThread()) {
        fn();
        return;
    }
    auto* app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcDispatch) << "no application object: a timer cannot run";
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// Stops and frees a timer on the main thread. Without an application object
// the timers already went with it.
void dispose(QPointer<QTimer> timer) {
    if (!QCoreApplication::instance())
        return;
    onMain([timer] {
        if (!timer)
            return;
        timer->stop();
        timer->deleteLater(); // may be the timer whose timeout is running now
    });
}

} // namespace

SystemClock::SystemClock() : state_(std::make_shared<State>()) {}

SystemClock::~SystemClock() {
    std::map<TimerId, State::Timer> timers;
    {
        std::lock_guard lock(state_->mutex);
        timers.swap(state_->timers);
    }
    for (auto& [id, timer] : timers)
        dispose(timer.timer);
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

std::int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock::TimerId SystemClock::schedule(std::chrono::milliseconds delay, std::function<void()> fn) {
    return start(delay, false, std::move(fn));
}

Clock::TimerId SystemClock::scheduleRepeating(std::chrono::milliseconds interval, std::function<void()> fn) {
    return start(interval, true, std::move(fn));
}

Clock::TimerId SystemClock::start(std::chrono::milliseconds delay, bool repeating, std::function<void()> fn) {
    const int ms = static_cast<int>(std::clamp<std::int64_t>(delay.count(), repeating ? 1 : 0, INT32_MAX));
    TimerId id = 0;
    {
        std::lock_guard lock(state_->mutex);
        id = state_->nextId++;
        state_->timers[id] =
            State::Timer{std::make_shared<std::function<void()>>(std::move(fn)), repeating, {}};
    }
    std::weak_ptr<State> weak = state_;
    onMain([weak, id, ms, repeating] {
        const auto state = weak.lock();
        if (!state)
            return;
        std::lock_guard lock(state->mutex);
        const auto it = state->timers.find(id);
        if (it == state->timers.end())
            return; // cancelled before it started
        // Parented to the application so that a timer still pending at exit is freed.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(!repeating);
        timer->setInterval(ms);
        QObject::connect(timer, &QTimer::timeout, timer, [weak, id, timer] {
            const auto state = weak.lock();
            if (!state)
                return;
            std::shared_ptr<std::function<void()>> fn;
            {
                std::lock_guard lock(state->mutex);
                const auto it = state->timers.find(id);
                if (it == state->timers.end())
                    return; // cancelled meanwhile
                fn = it->second.fn;
                if (!it->second.repeating) {
                    state->timers.erase(it);
                    timer->deleteLater();
                }
            }
            (*fn)();
        });
        it->second.timer = timer;
        timer->start();
    });
    return id;
}

void SystemClock::cancel(TimerId id) {
    QPointer<QTimer> timer;
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->timers.find(id);
        if (it == state_->timers.end())
            return;
        timer = it->second.timer;
        state_->timers.erase(it);
    }
    dispose(timer);
}
