#include "PrivateBus.h"

#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace hv::helpertest {

PrivateBus::PrivateBus(const TempDir& dir) {
    if (::access("/usr/bin/dbus-daemon", X_OK) != 0) {
        return;
    }
    m_installed = true;
    const std::string config = dir.file("bus.conf");
    const std::string socket = dir.file("bus.sock");
    writeFile(config,
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
              "<busconfig>\n"
              "  <type>session</type>\n"
              "  <listen>unix:path=" + socket + "</listen>\n"
              "  <auth>EXTERNAL</auth>\n"
              "  <policy context=\"default\">\n"
              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
              "    <allow eavesdrop=\"true\"/>\n"
              "    <allow own=\"*\"/>\n"
              "  </policy>\n"
              "</busconfig>\n",
              0644);
    const std::string out = dir.file("bus.out");
    m_daemon = std::make_unique<HelperProcess>(
        "/usr/bin/dbus-daemon", std::vector<std::string>{"--nofork", "--print-address=1", "--config-file=" + config},
        out);
    if (waitForOutput(out, "unix:")) {
        m_address = "unix:path=" + socket;
    }
}

bool PrivateBus::mayBeSkipped() const {
    const char* ci = std::getenv("CI");
    const bool underCi = ci != nullptr && ::strcasecmp(ci, "true") == 0;
    return !m_installed && !underCi;
}

} // namespace hv::helpertest
