#pragma once

#include "TempDir.h"

#include <string>

namespace hv::helpertest {

// The stand-in pfctl and launchctl in a folder of their own, with their
// state folder beside them; plus an anchor folder, a job folder holding the
// helper's job file and the real grep.
class StandinTools {
public:
    explicit StandinTools(const TempDir& dir);

    std::string pfctl() const { return m_bin + "/pfctl"; }
    std::string launchctl() const { return m_bin + "/launchctl"; }
    std::string grep() const { return "/usr/bin/grep"; }
    std::string stateFile(const std::string& name) const { return m_bin + "/state/" + name; }
    std::string anchorFolder() const { return m_anchors; }
    std::string anchorFile() const { return m_anchors + "/com.iks.rules.com.volix.mac.helpertool"; }
    std::string launchDaemonsFolder() const { return m_daemons; }
    std::string jobFile() const { return m_daemons + "/com.volix.mac.helpertool.plist"; }

    bool filterEnabled() const;
    std::string loadedRules() const { return readFile(stateFile("pf.rules")); }
    std::string pfctlCalls() const { return readFile(stateFile("pfctl.calls")); }
    std::string launchctlCalls() const { return readFile(stateFile("launchctl.calls")); }

private:
    std::string m_bin;
    std::string m_anchors;
    std::string m_daemons;
};

} // namespace hv::helpertest
