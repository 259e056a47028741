#pragma once

#include "KeelDataFetcher.h"
#include "KeelEnvironment.h"
#include "KeelManagerProtocol.h"

#include <AppPreferences.h>
#include <ErrorSender.h>
#include <EventTracker.h>
#include <PreservedPreferences.h>
#include <ReachabilityMonitor.h>
#include <User.h>

#include <memory>

// The collaborators of one Keel, shared by its copies and by the answers it
// waits for (so an answer that arrives after the Keel is gone still finds
// them).
struct KeelServices {
    std::shared_ptr<KeelManagerProtocol> keelManager;
    ErrorSender sentry;
    std::shared_ptr<KeelDataFetcher> keelDataFetcher;
    User user;
    AppPreferences appPreference;
    EventTracker eventTracker;
    PreservedPreferences preservedPreferences;
    // The back-end client's reachability source; none counts as reachable.
    ReachabilityMonitor* networkingManager = nullptr;
    KeelEnvironment environment;

    bool isReachable() const { return networkingManager == nullptr || networkingManager->isReachable(); }
};
