#include "KeelEnvironment.h"

#include <Dispatch.h>

Clock& KeelEnvironment::clockOrDefault() const {
    return clock ? *clock : Clock::defaultClock();
}

NotificationCenter& KeelEnvironment::centerOrDefault() const {
    return center ? *center : NotificationCenter::defaultCenter();
}

FirewallManager& KeelEnvironment::firewallOrShared() const {
    return firewall ? *firewall : FirewallManager::shared();
}

BundleInfo KeelEnvironment::bundleOrMain() const {
    return bundle ? *bundle : BundleInfo::main();
}

EngineUiHooks KeelEnvironment::hooksOrShared() const {
    return uiHooks ? *uiHooks : EngineUiHooks::shared();
}

AppError KeelEnvironment::lookUpError(std::optional<qint64> code) const {
    const ErrorLookup find =
        findError ? findError : [](std::optional<qint64> c) { return AppError::find(c); };
    if (Dispatch::isMainThread())
        return find(code);
    AppError entry;
    Dispatch::mainSync([&entry, &find, code]() { entry = find(code); });
    return entry;
}
