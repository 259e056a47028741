// Stand-in for the packet filter's control program. It accepts exactly the
// argument vectors the helper runs and keeps the filter's state in its state
// folder (see StandinState): "pf.enabled" exists while the filter is on and
// "pf.rules" holds the loaded rules.
//   -d                    turn the filter off (fails when it is off)
//   -Fa -f FILE -e        flush all rules, load FILE, turn the filter on
//                         (fails when it was on already, after loading)
//   -si                   print the status ("Status: Enabled ..." or "Status: Disabled ...")
//   -sr                   print the loaded rules
#include "StandinState.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using hv::standin::StandinState;

namespace {

const char* const kRuleKeywords[] = {"anchor", "antispoof", "block", "load", "match", "nat",
                                     "pass",   "rdr",       "scrub", "set",  "table"};

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The rule lines of a file (comments and blank lines dropped), or the first
// line that is not a rule.
bool parseRules(const std::string& text, std::string& rules, int& badLine) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string rule = trimmed(line.substr(0, line.find('#')));
        if (rule.empty()) {
            continue;
        }
        const std::string keyword = rule.substr(0, rule.find_first_of(" \t"));
        bool known = false;
        for (const char* k : kRuleKeywords) {
            known = known || keyword == k;
        }
        if (!known) {
            badLine = number;
            return false;
        }
        rules += rule + "\n";
    }
    return true;
}

void altqNotice() {
    std::fputs("No ALTQ support in kernel\nALTQ related functions disabled\n", stderr);
}

int disable(const StandinState& state) {
    if (!state.exists("pf.enabled")) {
        std::fputs("pfctl: pf not enabled\n", stderr);
        return 1;
    }
    state.remove("pf.enabled");
    std::fputs("pf disabled\n", stderr);
    return 0;
}

int load(const StandinState& state, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pfctl: cannot open the main config file!: %s\n", file.c_str());
        return 1;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string rules;
    int badLine = 0;
    if (!parseRules(content.str(), rules, badLine)) {
        std::fprintf(stderr, "%s:%d: syntax error\npfctl: Syntax error in config file: pf rules not loaded\n",
                     file.c_str(), badLine);
        return 1;
    }
    altqNotice();
    std::fputs("rules cleared\nnat cleared\n", stderr);
    if (!state.write("pf.rules", rules)) {
        std::fputs("pfctl: cannot load rules\n", stderr);
        return 1;
    }
    if (state.exists("pf.enabled")) {
        std::fputs("pfctl: pf already enabled\n", stderr);
        return 1;
    }
    state.write("pf.enabled", "1\n");
    std::fputs("pf enabled\n", stderr);
    return 0;
}

int showStatus(const StandinState& state) {
    altqNotice();
    const bool enabled = state.exists("pf.enabled");
    std::printf("Status: %s for 0 days 00:00:00           Debug: Urgent\n\n",
                enabled ? "Enabled" : "Disabled");
    std::fputs("State Table                          Total             Rate\n"
               "  current entries                        0               \n"
               "  searches                               0            0.0/s\n"
               "  inserts                                0            0.0/s\n"
               "  removals                               0            0.0/s\n"
               "Counters\n"
               "  match                                  0            0.0/s\n",
               stdout);
    return 0;
}

int showRules(const StandinState& state) {
    altqNotice();
    const auto rules = state.read("pf.rules");
    if (rules) {
        std::fwrite(rules->data(), 1, rules->size(), stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const StandinState state(argc > 0 ? argv[0] : "", "pfctl");
    if (!state.valid()) {
        std::fputs("pfctl: no state folder (run by absolute path)\n", stderr);
        return 1;
    }
    state.recordCall(arguments);
    if (const auto forced = state.forcedExitStatus()) {
        std::fputs("pfctl: ioctl: Operation not permitted\n", stderr);
        return *forced;
    }
    if (arguments == std::vector<std::string>{"-d"}) {
        return disable(state);
    }
    if (arguments.size() == 4 && arguments[0] == "-Fa" && arguments[1] == "-f" && arguments[3] == "-e") {
        return load(state, arguments[2]);
    }
    if (arguments == std::vector<std::string>{"-si"}) {
        return showStatus(state);
    }
    if (arguments == std::vector<std::string>{"-sr"}) {
        return showRules(state);
    }
    std::fputs("usage: pfctl [-d] [-Fa -f file -e] [-si] [-sr]\n", stderr);
    return 1;
}
