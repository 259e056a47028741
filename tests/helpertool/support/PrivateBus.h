#pragma once

#include "HelperProcess.h"
#include "TempDir.h"

#include <memory>
#include <string>

namespace hv::helpertest {

// A D-Bus bus of the test's own (a dbus-daemon in a temporary folder) that
// lives as long as this object; nothing on it is started on demand.
class PrivateBus {
public:
    explicit PrivateBus(const TempDir& dir);

    // Empty when the daemon did not start.
    const std::string& address() const { return m_address; }

    // A test may skip only where dbus-daemon is not installed, and never under
    // CI (CI=true): a daemon that fails to start is a failure, not a skip.
    bool mayBeSkipped() const;

private:
    std::unique_ptr<HelperProcess> m_daemon;
    std::string m_address;
    bool m_installed = false;
};

} // namespace hv::helpertest
