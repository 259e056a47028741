#pragma once

#include <QString>

// Puts the helper tool in place when it is missing.
class HelperInstaller {
public:
    virtual ~HelperInstaller() = default;
    // True when the helper is in place afterwards; otherwise false with `error` set.
    virtual bool install(QString* error) = 0;
};
