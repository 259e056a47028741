#pragma once

#include <QString>

// Told the outcome of each system-extension activation: the extension's
// identifier, its status (0 not installed, 1 activated, 2 reboot required,
// 3 user approval required, 4 failed) and an error code (0 when none).
class KeelSystemExtensionDelegate {
public:
    virtual ~KeelSystemExtensionDelegate() = default;
    virtual void systemExtensionStatusChanged(const QString& identifier, int status, int errorCode) = 0;
};
