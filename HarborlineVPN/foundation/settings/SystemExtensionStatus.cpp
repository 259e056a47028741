#include "SystemExtensionStatus.h"

std::optional<SystemExtensionStatus> systemExtensionStatusFromRawValue(qint64 rawValue) {
    if (rawValue < 0 || rawValue > 4)
        return std::nullopt;
    return static_cast<SystemExtensionStatus>(rawValue);
}
