#pragma once

#include "EngineError.h"

#include <KeelDataFetcherServer.h>
#include <KeelTypes.h>

#include <functional>
#include <memory>
#include <optional>

// One connect request (Keel::connect()): the location, how and from where
// the user asked for it, and what to do with the answer.
//
// `dedicatedIpFallback` is read by the dedicated-IP road only.
// `checkRunningConnection` refuses the request while a tunnel is connecting
// or up (-1001, or -1002 for the same location); without it a running
// tunnel is replaced. The completion runs at most once, on the thread of the
// SDK's answer, with none when the dial was accepted (or given up quietly)
// and the refusal otherwise; some roads end without calling it (see
// Keel::connect()).
struct KeelConnectRequest {
    std::shared_ptr<KeelDataFetcherTypes::Server> server;
    KeelTypes::ConnectVia connectVia = KeelTypes::ConnectVia::SmartConnect;
    KeelTypes::SelectedInterfaceScreen screen = KeelTypes::SelectedInterfaceScreen::None;
    KeelTypes::ConnectionInitiatedBy initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    KeelTypes::SelectedInterface selectedInterface = KeelTypes::SelectedInterface::Recommended;
    bool dedicatedIpFallback = false;
    bool checkRunningConnection = true;
    std::function<void(std::optional<EngineError>)> completion;
};
