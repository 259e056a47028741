#include "SignInAlerts.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<SignInAlerts>& sharedAlerts() {
    static std::shared_ptr<SignInAlerts> alerts;
    return alerts;
}

} // namespace

std::shared_ptr<SignInAlerts> SignInAlerts::shared() {
    const std::lock_guard lock(sharedMutex());
    return sharedAlerts();
}

void SignInAlerts::setShared(std::shared_ptr<SignInAlerts> alerts) {
    const std::lock_guard lock(sharedMutex());
    sharedAlerts() = std::move(alerts);
}
