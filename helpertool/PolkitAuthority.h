#pragma once

#include "ClientAuthority.h"
#include "HelperLog.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <systemd/sd-bus.h>

namespace hv::helper {

// ClientAuthority through polkit: asks the authority on the system bus (or
// on the bus at `busAddress`, for development runs and tests) whether the
// connecting process may perform the helper's action. The subject is the
// process by pid, start time and user, so that a process that reuses the
// pid is not asked about. The user may be asked to authenticate (the action
// allows that for users outside an active local session), so the answer is
// awaited without blocking the server; an error or no answer in time denies.
class PolkitAuthority : public ClientAuthority {
public:
    static constexpr const char* kActionId = "com.volix.mac.helpertool.firewall";

    PolkitAuthority(std::optional<std::string> busAddress, HelperLog& log,
                    std::chrono::milliseconds timeout = std::chrono::minutes(2));
    ~PolkitAuthority() override;
    PolkitAuthority(const PolkitAuthority&) = delete;
    PolkitAuthority& operator=(const PolkitAuthority&) = delete;

    void check(const PeerProcess& peer, std::uint64_t ticket, Done done) override;
    void cancel(std::uint64_t ticket) override;

    int descriptor() const override;
    short events() const override;
    int timeoutMs() const override;
    void process() override;

private:
    struct Call;

    bool connect(std::string* error);
    void disconnect();
    static int onReply(sd_bus_message* reply, void* userdata, sd_bus_error* error);
    void finish(std::uint64_t ticket, Decision decision, const std::string& why);

    std::optional<std::string> m_busAddress;
    HelperLog& m_log;
    std::chrono::milliseconds m_timeout;
    sd_bus* m_bus = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Call>> m_calls;
};

} // namespace hv::helper
