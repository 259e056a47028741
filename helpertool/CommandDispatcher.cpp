#include "CommandDispatcher.h"

namespace hv::helper {

namespace {

constexpr std::int64_t kRefused = -1;
constexpr std::int64_t kProgramError = 2;

std::int64_t statusOf(const ProcessResult& result) {
    return result.exited() ? result.exitStatus : kRefused;
}

// The status a failing pfctl stands for in a status check.
std::int64_t errorStatusOf(const ProcessResult& result) {
    return result.exited() ? kProgramError : kRefused;
}

// Program output goes to the client only as valid text.
bool isSendable(const std::string& output) {
    return !output.empty() && WireCodec::isValidText(output);
}

} // namespace

CommandDispatcher::CommandDispatcher(Programs programs, AnchorWriter anchor, std::string version,
                                     ProcessRunner& runner, JobQueue& queue, HelperLog& log)
    : m_programs(std::move(programs)), m_anchor(std::move(anchor)), m_version(std::move(version)),
      m_runner(runner), m_queue(queue), m_log(log) {}

std::string CommandDispatcher::jobFilePath() const {
    return m_programs.launchDaemonsFolder + "/" + kLabel + ".plist";
}

void CommandDispatcher::dispatch(std::string_view payload, const std::shared_ptr<RequestSink>& sink) {
    const auto strings = WireCodec::decodeStringArray(payload, 1, 2);
    if (!strings) {
        m_log.info("Couldn't read file.");
        sink->reply(kRefused);
        return;
    }
    sink->log("connectWithPaths - - - " + strings->front());
    const auto request = HelperRequest::parse(*strings);
    if (!request) {
        m_log.info("@Helper unknown command or invalid argument");
        sink->reply(kRefused);
        return;
    }
    switch (request->command) {
    case HelperCommand::GetVersion:
        sink->log("connectWithPaths - - - CFBundleShortVersionString ");
        sink->reply(m_version);
        return;
    case HelperCommand::EnableFirewall:
        enableFirewall(request->argument, sink);
        return;
    case HelperCommand::DisableFirewall:
        runAndReply({m_programs.pfctl, {"-d"}, std::nullopt}, sink);
        return;
    case HelperCommand::IsAnyFirewallEnabled:
        sink->log("anyFirewallEnabled");
        m_queue.post([this, sink] {
            const std::int64_t status = statusCheck(*sink);
            sink->log("Any enabled result: " + std::to_string(status) + "\n");
            sink->reply(status);
        });
        return;
    case HelperCommand::IsVPNFirewallEnabled:
        isVPNFirewallEnabled(request->argument, sink);
        return;
    case HelperCommand::UnloadAndInstallHelper:
        runAndReply({m_programs.launchctl, {"unload", jobFilePath()}, std::nullopt}, sink);
        return;
    }
}

void CommandDispatcher::enableFirewall(const std::string& rules, const std::shared_ptr<RequestSink>& sink) {
    sink->log("enableFirewall");
    m_queue.post([this, rules, sink] {
        if (const std::string failure = m_anchor.write(rules); !failure.empty()) {
            m_log.info("@Helper anchor file not written: " + failure);
            sink->reply(kRefused);
            return;
        }
        sink->log("- - - writeFirewallRules - - - ");
        // Turning the filter off first may fail when it is off already; only
        // the load decides the reply.
        runLogged({m_programs.pfctl, {"-d"}, std::nullopt});
        const ProcessResult load =
            runLogged({m_programs.pfctl, {"-Fa", "-f", m_anchor.path(), "-e"}, std::nullopt});
        sink->reply(statusOf(load));
    });
}

void CommandDispatcher::isVPNFirewallEnabled(const std::string& address,
                                             const std::shared_ptr<RequestSink>& sink) {
    sink->log("firewallEnabled");
    m_queue.post([this, address, sink] {
        const std::int64_t enabled = statusCheck(*sink);
        std::string text = "Enabled result: " + std::to_string(enabled) + "\n";
        if (enabled != 0) {
            sink->log(text);
            sink->reply(enabled);
            return;
        }
        const ProcessResult rules = runLogged({m_programs.pfctl, {"-sr"}, std::nullopt});
        if (isSendable(rules.output)) {
            text += rules.output;
        }
        std::int64_t present = errorStatusOf(rules);
        if (rules.exited() && rules.exitStatus == 0) {
            // The address is matched as a fixed string and a whole word, so
            // "10.0.0.1" does not match "110.0.0.12" and no address is a pattern.
            present = statusOf(runLogged({m_programs.grep, {"-F", "-w", "-e", address, "--"}, rules.output}));
        }
        if (present != 0) {
            text += "Address present result: " + std::to_string(present);
            sink->log(text);
        }
        sink->reply(present);
    });
}

void CommandDispatcher::runAndReply(ProcessRequest request, const std::shared_ptr<RequestSink>& sink) {
    m_queue.post([this, request = std::move(request), sink] { sink->reply(statusOf(runLogged(request))); });
}

std::int64_t CommandDispatcher::statusCheck(RequestSink& sink) {
    const ProcessResult status = runLogged({m_programs.pfctl, {"-si"}, std::nullopt});
    if (isSendable(status.output)) {
        sink.log(status.output);
    }
    if (!status.exited() || status.exitStatus != 0) {
        return errorStatusOf(status);
    }
    return statusOf(runLogged({m_programs.grep, {"Status: Enabled"}, status.output}));
}

ProcessResult CommandDispatcher::runLogged(const ProcessRequest& request) {
    ProcessResult result = m_runner.run(request);
    const std::string name = request.program.substr(request.program.rfind('/') + 1);
    const std::string verb = request.arguments.empty() ? std::string() : " " + request.arguments.front();
    if (result.exited()) {
        m_log.info("@Helper " + name + verb + " ended with status " + std::to_string(result.exitStatus));
    } else {
        m_log.info("@Helper " + name + verb + " did not run to its end");
    }
    return result;
}

} // namespace hv::helper
