#pragma once

#include "HelperProcess.h"
#include "StandinTools.h"
#include "TempDir.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hv::helpertest {

// The real helper executable listening on a socket in a temporary folder,
// configured with the stand-in programs and an allow-list of the caller's
// choice (by default the running test's own executable).
class HelperFixture {
public:
    static constexpr std::chrono::milliseconds kQuitInterval{300};

    explicit HelperFixture(const TempDir& dir);

    // Ask the polkit authority on the bus at `address` about each client
    // (before start()); without it the helper runs with polkit off.
    void usePolkitBus(const std::string& address) { m_polkitBus = address; }

    // Writes the configuration and starts the helper; false when it did not come up.
    bool start(const std::vector<std::string>& allowedClients, unsigned configMode = 0644);
    bool start() { return start({trustedSelfExecutable()}); }

    std::string socketPath() const { return m_dir.file("helper.sock"); }
    std::string configPath() const { return m_dir.file("helper.conf"); }
    std::string output() const { return readFile(m_dir.file("helper.out")); }
    const StandinTools& tools() const { return m_tools; }
    HelperProcess& process() { return *m_process; }

    // Runs the probe client program at `program` and returns what it printed.
    std::string probe(const std::string& program, const std::vector<std::string>& request, int* status);

private:
    const TempDir& m_dir;
    StandinTools m_tools;
    std::unique_ptr<HelperProcess> m_process;
    std::string m_polkitBus;
};

} // namespace hv::helpertest
