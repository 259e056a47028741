#include "HelperFixture.h"

namespace hv::helpertest {

HelperFixture::HelperFixture(const TempDir& dir) : m_dir(dir), m_tools(dir) {}

bool HelperFixture::start(const std::vector<std::string>& allowedClients, unsigned configMode) {
    std::string config;
    for (const std::string& client : allowedClients) {
        config += "allowed_client = " + client + "\n";
    }
    config += "pfctl = " + m_tools.pfctl() + "\n";
    config += "grep = " + m_tools.grep() + "\n";
    config += "launchctl = " + m_tools.launchctl() + "\n";
    config += "anchor_folder = " + m_tools.anchorFolder() + "\n";
    config += "launch_daemons_folder = " + m_tools.launchDaemonsFolder() + "\n";
    config += "process_timeout_ms = 20000\n";
    if (!writeFile(configPath(), config, configMode)) {
        return false;
    }
    std::vector<std::string> arguments{"--config", configPath(), "--listen", socketPath(),
                                       "--quit-check-interval-ms", std::to_string(kQuitInterval.count())};
    if (m_polkitBus.empty()) {
        arguments.push_back("--no-polkit");
    } else {
        arguments.insert(arguments.end(), {"--polkit-bus", m_polkitBus});
    }
    m_process = std::make_unique<HelperProcess>(HV_HELPERTOOL, arguments, m_dir.file("helper.out"));
    if (!m_process->started()) {
        return false;
    }
    // Deadline-bounded: up when it says so, down when it has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (output().find("@Helper run") != std::string::npos) {
            return true;
        }
        if (m_process->waitExit(std::chrono::milliseconds(5)).has_value()) {
            return false;
        }
    }
    return false;
}

std::string HelperFixture::probe(const std::string& program, const std::vector<std::string>& request,
                                 int* status) {
    std::vector<std::string> arguments{socketPath()};
    arguments.insert(arguments.end(), request.begin(), request.end());
    const std::string out = m_dir.file("probe.out");
    HelperProcess probe(program, arguments, out);
    const auto exit = probe.waitExit(std::chrono::seconds(20));
    *status = exit.value_or(-1);
    return readFile(out);
}

} // namespace hv::helpertest
