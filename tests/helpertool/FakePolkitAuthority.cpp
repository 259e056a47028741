// A stand-in polkit authority for tests: owns org.freedesktop.PolicyKit1 on
// the bus at the given address and answers every CheckAuthorization with the
// given answer ("yes", "no" or "error"). Each question's subject kind, pid,
// start time, uid and action id are appended to the record file, one
// question a line, tab-separated. Prints "ready" once it owns the name.
#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_answer;
std::string g_record;

int checkAuthorization(sd_bus_message* message, void*, sd_bus_error* error) {
    const char* kind = nullptr;
    std::uint32_t pid = 0;
    std::uint64_t startTime = 0;
    std::int32_t uid = -1;
    int r = sd_bus_message_enter_container(message, 'r', "sa{sv}");
    if (r >= 0) {
        r = sd_bus_message_read(message, "s", &kind);
    }
    if (r >= 0) {
        r = sd_bus_message_enter_container(message, 'a', "{sv}");
    }
    while (r >= 0 && sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(message, "s", &key);
        if (std::strcmp(key, "pid") == 0) {
            r = sd_bus_message_read(message, "v", "u", &pid);
        } else if (std::strcmp(key, "start-time") == 0) {
            r = sd_bus_message_read(message, "v", "t", &startTime);
        } else if (std::strcmp(key, "uid") == 0) {
            r = sd_bus_message_read(message, "v", "i", &uid);
        } else {
            r = sd_bus_message_skip(message, "v");
        }
        sd_bus_message_exit_container(message);
    }
    sd_bus_message_exit_container(message);
    sd_bus_message_exit_container(message);
    const char* action = nullptr;
    if (r >= 0) {
        r = sd_bus_message_read(message, "s", &action);
    }
    if (r < 0) {
        return r;
    }
    if (std::FILE* f = std::fopen(g_record.c_str(), "a")) {
        std::fprintf(f, "%s\t%u\t%llu\t%d\t%s\n", kind, pid, static_cast<unsigned long long>(startTime), uid,
                     action);
        std::fclose(f);
    }
    if (g_answer == "error") {
        return sd_bus_error_set(error, "org.freedesktop.PolicyKit1.Error.Failed", "the fake authority fails");
    }
    return sd_bus_reply_method_return(message, "(bba{ss})", g_answer == "yes" ? 1 : 0, 0, 0);
}

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("CheckAuthorization", "(sa{sv})sa{ss}us", "(bba{ss})", checkAuthorization,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: fake_polkit_authority BUS-ADDRESS yes|no|error RECORD-FILE\n", stderr);
        return 2;
    }
    g_answer = argv[2];
    g_record = argv[3];
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) {
        r = sd_bus_set_address(bus, argv[1]);
    }
    if (r >= 0) {
        r = sd_bus_set_bus_client(bus, 1);
    }
    if (r >= 0) {
        r = sd_bus_start(bus);
    }
    if (r >= 0) {
        r = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/PolicyKit1/Authority",
                                     "org.freedesktop.PolicyKit1.Authority", kVtable, nullptr);
    }
    if (r >= 0) {
        // A later authority of the same test takes the name over.
        r = sd_bus_request_name(bus, "org.freedesktop.PolicyKit1",
                                SD_BUS_NAME_ALLOW_REPLACEMENT | SD_BUS_NAME_REPLACE_EXISTING);
    }
    if (r < 0) {
        std::fprintf(stderr, "fake authority: %s\n", std::strerror(-r));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    while (true) {
        r = sd_bus_process(bus, nullptr);
        if (r < 0) {
            return 1;
        }
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) {
            return 1;
        }
    }
}
