// A second helper client for tests, a program of its own so that it can be
// refused: connects to the socket, sends one request and prints what comes
// back ("log: <line>" for each log line, then "reply: <n>" or "reply: '<text>'").
// Exit status 0 after a reply, 3 when the helper closed the connection
// without one, 2 on a usage or connection error.
//
//   helper_probe SOCKET COMMAND [ARGUMENT]
//   helper_probe --fork-then-exec PROGRAM SOCKET COMMAND [ARGUMENT]
//       plays a client that passes off its requests as another program's: it
//       connects, forks, and the connected process replaces itself with
//       PROGRAM (run with the argument "5") while the child sends the request
//       over the inherited socket once that has happened, printing "sent".
//   helper_probe --then-exec PROGRAM SOCKET COMMAND [ARGUMENT]
//       sends the request and, after its reply, replaces itself with PROGRAM,
//       which sends the same request again over the same connection:
//       PROGRAM --on-fd FD COMMAND [ARGUMENT]
//   helper_probe --on-fd FD COMMAND [ARGUMENT]
//       sends the request over the connection open as descriptor FD.
#include "FrameDecoder.h"
#include "WireCodec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace hv::helper;

namespace {

int connectTo(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::perror("connect");
        return -1;
    }
    return fd;
}

// The connecting process becomes `program` once it has forked; returns in the
// child only, after the exec has happened.
bool forkAndReplaceParent(const char* program) {
    int replaced[2];
    if (::pipe2(replaced, O_CLOEXEC) != 0) {
        return false;
    }
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child > 0) {
        // The pipe closes with the exec.
        ::execl(program, program, "5", static_cast<char*>(nullptr));
        _exit(2);
    }
    ::close(replaced[1]);
    char byte = 0;
    while (::read(replaced[0], &byte, 1) > 0) {
    }
    ::close(replaced[0]);
    return true;
}

// Sends one request and prints what comes back; the probe's exit status.
int talk(int fd, const std::vector<std::string>& strings, bool announceSent) {
    const std::string frame =
        WireCodec::encodeFrame(FrameType::Request, 1, WireCodec::encodeStringArray(strings));
    if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
        std::puts("closed");
        return 3;
    }
    if (announceSent) {
        std::puts("sent");
        std::fflush(stdout);
    }
    FrameDecoder decoder(kMaxHelperPayload, {FrameType::Reply, FrameType::LogLine});
    char buffer[65536];
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) {
            std::puts("timeout");
            return 2;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            std::puts("closed");
            return 3;
        }
        decoder.feed(buffer, static_cast<std::size_t>(n));
        while (auto f = decoder.next()) {
            if (f->type == FrameType::LogLine) {
                std::printf("log: %s\n", f->payload.c_str());
                continue;
            }
            const auto value = WireCodec::decodeValue(f->payload);
            if (value && std::holds_alternative<std::int64_t>(*value)) {
                std::printf("reply: %lld\n", static_cast<long long>(std::get<std::int64_t>(*value)));
            } else if (value) {
                std::printf("reply: '%s'\n", std::get<std::string>(*value).c_str());
            } else {
                std::puts("reply: undecodable");
            }
            std::fflush(stdout);
            return 0;
        }
        if (decoder.failed()) {
            std::puts("undecodable stream");
            return 2;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string mode;
    const char* program = nullptr;
    if (argc > 2 && (std::strcmp(argv[1], "--fork-then-exec") == 0 || std::strcmp(argv[1], "--then-exec") == 0 ||
                     std::strcmp(argv[1], "--on-fd") == 0)) {
        mode = argv[1];
        program = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (mode == "--on-fd") {
        if (argc < 2) {
            return 2;
        }
        return talk(std::atoi(program), std::vector<std::string>(argv + 1, argv + argc), false);
    }
    if (argc < 3) {
        std::fputs("usage: helper_probe [--fork-then-exec PROGRAM | --then-exec PROGRAM] SOCKET COMMAND [ARGUMENT]\n",
                   stderr);
        return 2;
    }
    const int fd = connectTo(argv[1]);
    if (fd < 0) {
        return 2;
    }
    const std::vector<std::string> strings(argv + 2, argv + argc);
    if (mode == "--fork-then-exec") {
        if (!forkAndReplaceParent(program)) {
            return 2;
        }
        return talk(fd, strings, true);
    }
    const int status = talk(fd, strings, false);
    if (mode != "--then-exec" || status != 0) {
        return status;
    }
    ::fcntl(fd, F_SETFD, 0);
    std::vector<std::string> arguments{program, "--on-fd", std::to_string(fd)};
    arguments.insert(arguments.end(), strings.begin(), strings.end());
    std::vector<char*> argvOut;
    for (std::string& a : arguments) {
        argvOut.push_back(a.data());
    }
    argvOut.push_back(nullptr);
    ::execv(program, argvOut.data());
    return 2;
}
