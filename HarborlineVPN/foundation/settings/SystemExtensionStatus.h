#pragma once

#include <QtGlobal>

#include <optional>

// The state of one VPN system extension, stored as its integer raw value.
// Only `activated` counts as ready.
enum class SystemExtensionStatus {
    notInstalled = 0,         // nothing requested yet
    activated = 1,            // installed and ready
    rebootRequired = 2,       // takes effect after a restart
    userApprovalRequired = 3, // waiting for the user's approval
    failed = 4,               // the activation request failed
};

// 0 to 4; any other integer gives none.
std::optional<SystemExtensionStatus> systemExtensionStatusFromRawValue(qint64 rawValue);
