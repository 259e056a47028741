#include "StandinTools.h"

#include <sys/stat.h>
#include <unistd.h>

namespace hv::helpertest {

StandinTools::StandinTools(const TempDir& dir)
    : m_bin(dir.file("bin")), m_anchors(dir.file("anchors")), m_daemons(dir.file("LaunchDaemons")) {
    for (const std::string& folder : {m_bin, m_bin + "/state", m_anchors, m_daemons}) {
        ::mkdir(folder.c_str(), 0755);
        ::chmod(folder.c_str(), 0755);
    }
    ::symlink(HV_STANDIN_PFCTL, pfctl().c_str());
    ::symlink(HV_STANDIN_LAUNCHCTL, launchctl().c_str());
    writeFile(jobFile(), readFile(HV_HELPER_LAUNCHD_PLIST));
}

bool StandinTools::filterEnabled() const {
    return ::access(stateFile("pf.enabled").c_str(), F_OK) == 0;
}

} // namespace hv::helpertest
