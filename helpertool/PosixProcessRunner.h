#pragma once

#include "ProcessRunner.h"

#include <chrono>
#include <cstddef>

namespace hv::helper {

// ProcessRunner over posix_spawn. The child gets an absolute program path
// and no shell, an environment of only LC_ALL=C (so that the output it is
// matched against does not depend on the caller's locale), default signal
// handling, standard input from /dev/null unless input is given, and no
// descriptor of ours. Its standard output and error are read to the end
// while its input is written, so neither side can block the other. A child
// still running at the time-out, or printing more than maxOutput bytes, is
// killed.
class PosixProcessRunner : public ProcessRunner {
public:
    explicit PosixProcessRunner(std::chrono::milliseconds timeout,
                                std::size_t maxOutput = 64u * 1024u * 1024u);

    ProcessResult run(const ProcessRequest& request) override;

private:
    std::chrono::milliseconds m_timeout;
    std::size_t m_maxOutput;
};

} // namespace hv::helper
