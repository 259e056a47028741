#pragma once

#include "JobQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace hv::helper {

// A JobQueue with one worker thread named after the queue's label. Jobs run
// one after the other; the destructor lets the jobs already posted finish
// (a firewall change is never cut in half) and then ends the thread, as
// finish() does.
class SerialQueue : public JobQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue() override;
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> job) override;
    // Runs the jobs already posted, then ends the thread; later posts are dropped.
    void finish();
    const std::string& label() const { return m_label; }

private:
    void work();

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace hv::helper
