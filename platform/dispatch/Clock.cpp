#include "Clock.h"

#include "DispatchLog.h"
#include "SystemClock.h"

#include <mutex>

Q_LOGGING_CATEGORY(lcDispatch, "hv.dispatch", QtInfoMsg)

namespace {

std::mutex defaultMutex;

std::shared_ptr<Clock>& installedClock() {
    static std::shared_ptr<Clock> clock;
    return clock;
}

} // namespace

Clock& Clock::defaultClock() {
    static SystemClock systemClock;
    std::lock_guard lock(defaultMutex);
    if (const auto& installed = installedClock())
        return *installed;
    return systemClock;
}

void Clock::setDefaultClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(defaultMutex);
    installedClock() = std::move(clock);
}
