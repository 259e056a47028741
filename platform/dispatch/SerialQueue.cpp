#include "SerialQueue.h"

#include "DispatchLog.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct SerialQueue::State {
    QString label;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> items;
    bool stopping = false;
    std::thread thread;

    void run();
};

void SerialQueue::State::run() {
    // Linux limits thread names to 15 bytes.
    pthread_setname_np(pthread_self(), label.toUtf8().left(15).constData());
    for (;;) {
        std::function<void()> item;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !items.empty(); });
            if (items.empty())
                return; // stopping, and everything queued has run
            item = std::move(items.front());
            items.pop_front();
        }
        item();
    }
}

SerialQueue::SerialQueue(QString label) : state_(std::make_unique<State>()) {
    state_->label = std::move(label);
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_one();
    if (state_->thread.get_id() == std::this_thread::get_id()) {
        // Destroyed by one of its own work items: the thread cannot join itself.
        qCWarning(lcDispatch) << "serial queue" << state_->label << "destroyed from its own thread";
        state_->thread.detach();
        (void)state_.release(); // the detached thread still reads it; leaked on purpose
        return;
    }
    state_->thread.join();
}

void SerialQueue::async(std::function<void()> fn) {
    {
        std::lock_guard lock(state_->mutex);
        state_->items.push_back(std::move(fn));
    }
    state_->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& fn) {
    if (isCurrent()) {
        // Waiting here would wait for ourselves forever.
        qCWarning(lcDispatch) << "sync() on serial queue" << state_->label
                              << "from its own thread; running inline";
        fn();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    async([&] {
        fn();
        std::lock_guard lock(doneMutex);
        done = true;
        doneSignal.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const {
    return state_->thread.get_id() == std::this_thread::get_id();
}

const QString& SerialQueue::label() const {
    return state_->label;
}
