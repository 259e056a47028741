#pragma once

#include "ProcessRunner.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace hv::helpertest {

// A ProcessRunner that runs nothing: each run is recorded and answered from
// a script keyed by "<program name> <arguments joined by spaces>"; unscripted
// runs exit 0 with no output.
class FakeProcessRunner : public helper::ProcessRunner {
public:
    struct Call {
        std::string key;
        std::string program;
        std::vector<std::string> arguments;
        std::optional<std::string> input;
    };

    void script(const std::string& key, helper::ProcessResult result) {
        std::lock_guard lock(m_mutex);
        m_script[key] = std::move(result);
    }
    void onRun(std::function<void()> hook) { m_hook = std::move(hook); }

    helper::ProcessResult run(const helper::ProcessRequest& request) override {
        if (m_hook) {
            m_hook();
        }
        std::string key = request.program.substr(request.program.rfind('/') + 1);
        for (const std::string& argument : request.arguments) {
            key += " " + argument;
        }
        std::lock_guard lock(m_mutex);
        m_calls.push_back(Call{key, request.program, request.arguments, request.input});
        const auto it = m_script.find(key);
        if (it != m_script.end()) {
            return it->second;
        }
        helper::ProcessResult ok;
        ok.outcome = helper::ProcessResult::Outcome::Exited;
        ok.exitStatus = 0;
        return ok;
    }

    std::vector<Call> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        for (const Call& call : calls()) {
            keys.push_back(call.key);
        }
        return keys;
    }

    static helper::ProcessResult exited(int status, std::string output = {}) {
        helper::ProcessResult result;
        result.outcome = helper::ProcessResult::Outcome::Exited;
        result.exitStatus = status;
        result.output = std::move(output);
        return result;
    }
    static helper::ProcessResult failed(helper::ProcessResult::Outcome outcome) {
        helper::ProcessResult result;
        result.outcome = outcome;
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, helper::ProcessResult> m_script;
    std::vector<Call> m_calls;
    std::function<void()> m_hook;
};

} // namespace hv::helpertest
