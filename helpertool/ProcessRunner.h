#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

struct ProcessRequest {
    std::string program; // absolute path; never looked up, never given to a shell
    std::vector<std::string> arguments;
    // Text for the program's standard input; without it the input is /dev/null.
    std::optional<std::string> input;
};

struct ProcessResult {
    enum class Outcome { Exited, Signaled, TimedOut, FailedToStart, OutputTooLarge };

    Outcome outcome = Outcome::FailedToStart;
    int exitStatus = -1; // meaningful when outcome is Exited
    std::string output;  // all of standard output
    std::string errorOutput;

    bool exited() const { return outcome == Outcome::Exited; }
};

// Runs one program to its end and hands back everything it printed.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const ProcessRequest& request) = 0;
};

} // namespace hv::helper
