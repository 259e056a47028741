#pragma once

#include "Clock.h"

#include <QNetworkReply>
#include <QPointer>

#include <chrono>
#include <memory>

// Aborts a reply on which nothing has moved for `timeout`: every upload or
// download progress re-arms the limit. Time goes through the Clock, so
// tests drive it by hand. Destroying the watchdog disarms it.
class ReplyWatchdog {
public:
    ReplyWatchdog(QNetworkReply* reply, Clock& clock, std::chrono::milliseconds timeout);
    ~ReplyWatchdog();
    ReplyWatchdog(const ReplyWatchdog&) = delete;
    ReplyWatchdog& operator=(const ReplyWatchdog&) = delete;

    // Whether the limit aborted the reply.
    bool timedOut() const;

private:
    struct State;
    static void arm(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};
