#pragma once

#include <QString>

#include <functional>
#include <memory>

// A named queue that runs its work items one at a time, in order, on a
// thread of its own. Destroying the queue runs what is queued, then stops.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> fn);
    // Queues `fn` and waits until it has run. Must not be called from the
    // queue's own thread.
    void sync(const std::function<void()>& fn);
    // True when called from a work item of this queue.
    bool isCurrent() const;

    const QString& label() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
