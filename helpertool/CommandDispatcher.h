#pragma once

#include "AnchorWriter.h"
#include "HelperLog.h"
#include "HelperRequest.h"
#include "JobQueue.h"
#include "ProcessRunner.h"
#include "RequestSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hv::helper {

// Runs the helper's commands. A request is decoded and checked where it
// arrives; everything that runs a program (and the anchor write that goes
// with it) is one job on the serial queue, so firewall changes and status
// checks never interleave. Every request gets exactly one reply:
//   - [-1] for a payload that is not an array of one or two texts, an unknown
//     command, a missing or surplus argument, an address that is not a
//     literal IP address, an anchor file that cannot be written, and a
//     program that cannot be run to its end (not started, killed, timed out);
//   - otherwise the exit status of the program that decided. In a status
//     check a pfctl that fails answers 2 (an error), never 1 ("not enabled").
class CommandDispatcher {
public:
    struct Programs {
        std::string pfctl;
        std::string grep;
        std::string launchctl;
        std::string launchDaemonsFolder;
    };

    static constexpr const char* kLabel = "com.volix.mac.helpertool";
    static constexpr const char* kAnchorPrefix = "com.iks.rules.";

    CommandDispatcher(Programs programs, AnchorWriter anchor, std::string version, ProcessRunner& runner,
                      JobQueue& queue, HelperLog& log);

    void dispatch(std::string_view payload, const std::shared_ptr<RequestSink>& sink);

    std::string jobFilePath() const;

private:
    void enableFirewall(const std::string& rules, const std::shared_ptr<RequestSink>& sink);
    void isVPNFirewallEnabled(const std::string& address, const std::shared_ptr<RequestSink>& sink);
    // Runs one program on the queue and replies with its status.
    void runAndReply(ProcessRequest request, const std::shared_ptr<RequestSink>& sink);
    // pfctl -si into grep "Status: Enabled"; returns grep's status, or the
    // error status when pfctl fails. The pfctl output goes to the client.
    std::int64_t statusCheck(RequestSink& sink);
    ProcessResult runLogged(const ProcessRequest& request);

    Programs m_programs;
    AnchorWriter m_anchor;
    std::string m_version;
    ProcessRunner& m_runner;
    JobQueue& m_queue;
    HelperLog& m_log;
};

} // namespace hv::helper
