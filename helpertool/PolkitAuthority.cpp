#include "PolkitAuthority.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <poll.h>

namespace hv::helper {

namespace {

constexpr const char* kService = "org.freedesktop.PolicyKit1";
constexpr const char* kPath = "/org/freedesktop/PolicyKit1/Authority";
constexpr const char* kInterface = "org.freedesktop.PolicyKit1.Authority";
// CheckAuthorization flags: the user may be asked to authenticate.
constexpr std::uint32_t kAllowUserInteraction = 1;

std::string errnoText(int negativeErrno) {
    return std::strerror(-negativeErrno);
}

} // namespace

struct PolkitAuthority::Call {
    PolkitAuthority* owner = nullptr;
    std::uint64_t ticket = 0;
    Done done;
    sd_bus_slot* slot = nullptr;
};

PolkitAuthority::PolkitAuthority(std::optional<std::string> busAddress, HelperLog& log,
                                 std::chrono::milliseconds timeout)
    : m_busAddress(std::move(busAddress)), m_log(log), m_timeout(timeout) {}

PolkitAuthority::~PolkitAuthority() {
    for (auto& [ticket, call] : m_calls) {
        sd_bus_slot_unref(call->slot);
    }
    m_calls.clear();
    disconnect();
}

bool PolkitAuthority::connect(std::string* error) {
    if (m_bus != nullptr) {
        return true;
    }
    int r = 0;
    if (m_busAddress) {
        r = sd_bus_new(&m_bus);
        if (r >= 0) {
            r = sd_bus_set_address(m_bus, m_busAddress->c_str());
        }
        if (r >= 0) {
            r = sd_bus_set_bus_client(m_bus, 1);
        }
        if (r >= 0) {
            r = sd_bus_start(m_bus);
        }
    } else {
        r = sd_bus_open_system(&m_bus);
    }
    if (r < 0) {
        *error = "cannot reach the bus of the authorisation service: " + errnoText(r);
        disconnect();
        return false;
    }
    return true;
}

void PolkitAuthority::disconnect() {
    if (m_bus != nullptr) {
        sd_bus_flush_close_unref(m_bus);
        m_bus = nullptr;
    }
}

void PolkitAuthority::check(const PeerProcess& peer, std::uint64_t ticket, Done done) {
    std::string error;
    if (!connect(&error)) {
        done(Decision::Failed, error);
        return;
    }
    sd_bus_message* message = nullptr;
    int r = sd_bus_message_new_method_call(m_bus, &message, kService, kPath, kInterface, "CheckAuthorization");
    if (r >= 0) {
        // subject (sa{sv}), action id s, details a{ss}, flags u, cancellation id s
        r = sd_bus_message_append(message, "(sa{sv})sa{ss}us", "unix-process", 3, "pid", "u",
                                  static_cast<std::uint32_t>(peer.pid), "start-time", "t", peer.startTime,
                                  "uid", "i", static_cast<std::int32_t>(peer.uid), kActionId, 0,
                                  kAllowUserInteraction, "");
    }
    auto call = std::make_unique<Call>();
    call->owner = this;
    call->ticket = ticket;
    call->done = std::move(done);
    if (r >= 0) {
        r = sd_bus_call_async(m_bus, &call->slot, message, &PolkitAuthority::onReply, call.get(),
                              static_cast<std::uint64_t>(m_timeout.count()) * 1000);
    }
    sd_bus_message_unref(message);
    if (r < 0) {
        // A broken connection is opened again for the next client.
        disconnect();
        call->done(Decision::Failed, "cannot ask the authorisation service: " + errnoText(r));
        return;
    }
    m_calls.emplace(ticket, std::move(call));
}

void PolkitAuthority::cancel(std::uint64_t ticket) {
    const auto it = m_calls.find(ticket);
    if (it == m_calls.end()) {
        return;
    }
    sd_bus_slot_unref(it->second->slot);
    m_calls.erase(it);
}

int PolkitAuthority::onReply(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* call = static_cast<Call*>(userdata);
    PolkitAuthority* self = call->owner;
    const std::uint64_t ticket = call->ticket;
    if (sd_bus_message_is_method_error(reply, nullptr)) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        self->finish(ticket, Decision::Failed,
                     std::string("the authorisation service failed: ") +
                         (error != nullptr && error->name != nullptr ? error->name : "unknown error"));
        return 0;
    }
    int authorized = 0;
    int challenge = 0;
    int r = sd_bus_message_enter_container(reply, 'r', "bba{ss}");
    if (r > 0) {
        r = sd_bus_message_read(reply, "bb", &authorized, &challenge);
    }
    if (r <= 0) {
        self->finish(ticket, Decision::Failed, "the authorisation service's answer cannot be read");
        return 0;
    }
    if (authorized != 0) {
        self->finish(ticket, Decision::Allowed, {});
    } else {
        self->finish(ticket, Decision::Denied,
                     challenge != 0 ? "not authorised (authentication needed)" : "not authorised");
    }
    return 0;
}

void PolkitAuthority::finish(std::uint64_t ticket, Decision decision, const std::string& why) {
    const auto it = m_calls.find(ticket);
    if (it == m_calls.end()) {
        return;
    }
    std::unique_ptr<Call> call = std::move(it->second);
    m_calls.erase(it);
    // The bus holds its own reference while the callback runs.
    sd_bus_slot_unref(call->slot);
    Done done = std::move(call->done);
    done(decision, why);
}

int PolkitAuthority::descriptor() const {
    return m_bus != nullptr ? sd_bus_get_fd(m_bus) : -1;
}

short PolkitAuthority::events() const {
    if (m_bus == nullptr) {
        return 0;
    }
    const int events = sd_bus_get_events(m_bus);
    return events > 0 ? static_cast<short>(events) : 0;
}

int PolkitAuthority::timeoutMs() const {
    std::uint64_t until = 0;
    if (m_bus == nullptr || sd_bus_get_timeout(m_bus, &until) < 0 || until == UINT64_MAX) {
        return -1;
    }
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t nowUs =
        static_cast<std::uint64_t>(now.tv_sec) * 1000000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
    if (until <= nowUs) {
        return 0;
    }
    return static_cast<int>(std::min<std::uint64_t>((until - nowUs + 999) / 1000, 60000));
}

void PolkitAuthority::process() {
    if (m_bus == nullptr) {
        return;
    }
    int r = 0;
    do {
        r = sd_bus_process(m_bus, nullptr);
    } while (r > 0);
    if (r < 0) {
        // The bus connection broke: every waiting check fails, the next
        // client opens a new connection.
        m_log.info("@Helper the authorisation service's bus connection broke");
        std::map<std::uint64_t, std::unique_ptr<Call>> calls = std::move(m_calls);
        m_calls.clear();
        for (auto& [ticket, call] : calls) {
            sd_bus_slot_unref(call->slot);
            call->done(Decision::Failed, "the authorisation service's bus connection broke");
        }
        disconnect();
    }
}

} // namespace hv::helper
