#include "AccountAlerts.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<AccountAlerts>& sharedAlerts() {
    static std::shared_ptr<AccountAlerts> alerts;
    return alerts;
}

} // namespace

std::shared_ptr<AccountAlerts> AccountAlerts::shared() {
    const std::lock_guard lock(sharedMutex());
    return sharedAlerts();
}

void AccountAlerts::setShared(std::shared_ptr<AccountAlerts> alerts) {
    const std::lock_guard lock(sharedMutex());
    sharedAlerts() = std::move(alerts);
}
