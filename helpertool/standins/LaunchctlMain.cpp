// Stand-in for the service manager's control program. It accepts the one
// argument vector the helper runs, "unload" followed by a job file, and
// records the job as unloaded in its state folder (see StandinState) as
// "job.<file name>" holding "unloaded".
#include "StandinState.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using hv::standin::StandinState;

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const StandinState state(argc > 0 ? argv[0] : "", "launchctl");
    if (!state.valid()) {
        std::fputs("launchctl: no state folder (run by absolute path)\n", stderr);
        return 1;
    }
    state.recordCall(arguments);
    if (const auto forced = state.forcedExitStatus()) {
        return *forced;
    }
    if (arguments.size() != 2 || arguments[0] != "unload") {
        std::fputs("usage: launchctl unload <path>\n", stderr);
        return 1;
    }
    const std::string& job = arguments[1];
    struct stat info {};
    if (::stat(job.c_str(), &info) != 0) {
        std::fprintf(stderr, "%s: No such file or directory\n", job.c_str());
        return 1;
    }
    const std::string name = job.substr(job.rfind('/') + 1);
    if (state.read("job." + name) == "unloaded\n") {
        std::fprintf(stderr, "%s: Could not find specified service\n", job.c_str());
        return 1;
    }
    return state.write("job." + name, "unloaded\n") ? 0 : 1;
}
