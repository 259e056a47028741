#pragma once

#include "KeelDialPlanner.h"
#include "KeelProperties.h"

#include <KeelError.h>

#include <QString>

#include <chrono>
#include <optional>
#include <utility>

// Everything the connection machine needs for one dial, worked out by the
// manager when the dial is asked for.
struct KeelDialRequest {
    KeelProperties properties;
    std::optional<KeelDialPlan> plan; // none: the dial fails with planError
    KeelError planError;
    std::optional<KeelError> refusal; // a refusal that follows the status checks
    QString providerId;               // the extension that runs the protocol, if any
    // A scripted failure of this dial: code, and how long after the start.
    std::optional<std::pair<int, std::chrono::milliseconds>> asyncFailure;
    bool unableToBrowse = false; // the internet check is on and fails
};
