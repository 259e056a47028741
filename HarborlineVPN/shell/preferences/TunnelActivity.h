#pragma once

#include <Keel.h>
#include <KeelVPNStatus.h>

// Whether a change that disturbs a running tunnel must wait: the SDK reports
// a tunnel being dialled or up.
inline bool tunnelIsUpOrComing(const Keel& keel) {
    const int status = keel.keelManager().getCurrentVPNStatus();
    return status == KeelVPNStatus::Connecting || status == KeelVPNStatus::Connected;
}
