#pragma once

#include "EngineUiHooks.h"

#include <AppError.h>
#include <BundleInfo.h>
#include <Clock.h>
#include <FirewallManager.h>
#include <NotificationCenter.h>

#include <functional>
#include <optional>

// The process-wide services the engine uses besides its collaborators: the
// clock, the notification centre, the SDK's firewall manager, the bundle's
// information keys, the error catalogue and the interface hooks. An unset
// member means the process's own, resolved when it is used.
struct KeelEnvironment {
    using ErrorLookup = std::function<AppError(std::optional<qint64> code)>;

    Clock* clock = nullptr;
    NotificationCenter* center = nullptr;
    FirewallManager* firewall = nullptr;
    std::optional<BundleInfo> bundle;
    ErrorLookup findError;
    std::optional<EngineUiHooks> uiHooks;

    Clock& clockOrDefault() const;
    NotificationCenter& centerOrDefault() const;
    FirewallManager& firewallOrShared() const;
    BundleInfo bundleOrMain() const;
    EngineUiHooks hooksOrShared() const;
    // The catalogue entry for an SDK error code (`findError`, else
    // AppError::find(), which reads the main thread's data store): looked up
    // on the main thread, while a calling thread of its own waits.
    AppError lookUpError(std::optional<qint64> code) const;
};
