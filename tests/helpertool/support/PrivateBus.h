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

    // Empty when the daemon did not start (no dbus-daemon on this machine).
    const std::string& address() const { return m_address; }

private:
    std::unique_ptr<HelperProcess> m_daemon;
    std::string m_address;
};

} // namespace hv::helpertest
