#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <chrono>
#include <functional>

// Turns the event loop until `condition` holds or the timeout has passed.
inline bool waitForCondition(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= timeout.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}
