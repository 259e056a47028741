#pragma once

#include "RequestSink.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hv::helpertest {

// A RequestSink that keeps what a request sent back, for dispatcher tests.
class RecordingSink : public helper::RequestSink {
public:
    void log(const std::string& line) override {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    void reply(const helper::ReplyValue& value) override {
        {
            std::lock_guard lock(m_mutex);
            m_replies.push_back(value);
        }
        m_replied.notify_all();
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::vector<helper::ReplyValue> replies() const {
        std::lock_guard lock(m_mutex);
        return m_replies;
    }
    // Waits, bounded, for the first reply.
    std::optional<helper::ReplyValue>
    waitReply(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        if (!m_replied.wait_for(lock, timeout, [this] { return !m_replies.empty(); })) {
            return std::nullopt;
        }
        return m_replies.front();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_replied;
    std::vector<std::string> m_lines;
    std::vector<helper::ReplyValue> m_replies;
};

// A JobQueue that runs each job at once on the posting thread.
class InlineQueue : public helper::JobQueue {
public:
    void post(std::function<void()> job) override { job(); }
};

} // namespace hv::helpertest
