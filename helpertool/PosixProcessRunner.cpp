#include "PosixProcessRunner.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace hv::helper {

namespace {

using Clock = std::chrono::steady_clock;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Process descriptors through the system calls: the C library's wrappers
// are not declared for C++ in every version that has them.
int openProcess(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

void killProcess(int processFd) {
    ::syscall(SYS_pidfd_send_signal, processFd, SIGKILL, nullptr, 0);
}

bool makePipe(Fd& readEnd, Fd& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    return true;
}

// Writes to a pipe whose reader may have gone without letting SIGPIPE reach
// the process: the signal is blocked for this thread and a pending one that
// the write raised is taken back.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    const ssize_t n = ::write(fd, data, size);
    const int savedErrno = errno;
    if (n < 0 && errno == EPIPE && !wasPending) {
        const struct timespec zero {};
        while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = savedErrno;
    return n;
}

} // namespace

PosixProcessRunner::PosixProcessRunner(std::chrono::milliseconds timeout, std::size_t maxOutput)
    : m_timeout(timeout), m_maxOutput(maxOutput) {}

ProcessResult PosixProcessRunner::run(const ProcessRequest& request) {
    ProcessResult result;
    if (request.program.empty() || request.program[0] != '/') {
        return result;
    }
    Fd outRead, outWrite, errRead, errWrite, inRead, inWrite;
    if (!makePipe(outRead, outWrite) || !makePipe(errRead, errWrite) ||
        (request.input && !makePipe(inRead, inWrite))) {
        return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (request.input) {
        posix_spawn_file_actions_adddup2(&actions, inRead.get(), STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite.get(), STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t allSignals, noSignals;
    sigfillset(&allSignals);
    sigemptyset(&noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.program.c_str()));
    for (const std::string& argument : request.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::array<char*, 2> envp{const_cast<char*>("LC_ALL=C"), nullptr};

    pid_t pid = -1;
    const int spawnError =
        ::posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    outWrite.reset();
    errWrite.reset();
    inRead.reset();
    if (spawnError != 0) {
        return result;
    }
    Fd process(openProcess(pid));
    if (!process.valid()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return result;
    }

    std::string_view input = request.input ? std::string_view(*request.input) : std::string_view();
    if (inWrite.valid()) {
        ::fcntl(inWrite.get(), F_SETFL, O_NONBLOCK);
        if (input.empty()) {
            inWrite.reset();
        }
    }

    const Clock::time_point deadline = Clock::now() + m_timeout;
    bool childEnded = false;
    bool killed = false;
    char buffer[65536];
    while (outRead.valid() || errRead.valid() || !childEnded) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            result.outcome = ProcessResult::Outcome::TimedOut;
            killed = true;
            break;
        }
        std::array<pollfd, 4> fds{};
        nfds_t count = 0;
        auto watch = [&](const Fd& fd, short events) {
            if (fd.valid()) {
                fds[count++] = pollfd{fd.get(), events, 0};
            }
        };
        watch(outRead, POLLIN);
        watch(errRead, POLLIN);
        watch(inWrite, POLLOUT);
        if (!childEnded) {
            watch(process, POLLIN);
        }
        const int ready = ::poll(fds.data(), count, static_cast<int>(std::min<long long>(remaining, 60000)));
        if (ready < 0 && errno != EINTR) {
            result.outcome = ProcessResult::Outcome::FailedToStart;
            killed = true;
            break;
        }
        for (nfds_t i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            const int fd = fds[i].fd;
            if (fd == process.get()) {
                childEnded = true;
            } else if (fd == inWrite.get()) {
                const ssize_t n =
                    writeWithoutSigpipe(fd, input.data(), std::min<std::size_t>(input.size(), 65536));
                if (n > 0) {
                    input.remove_prefix(static_cast<std::size_t>(n));
                }
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || input.empty()) {
                    inWrite.reset();
                }
            } else {
                Fd& source = fd == outRead.get() ? outRead : errRead;
                std::string& sink = fd == outRead.get() ? result.output : result.errorOutput;
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    sink.append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    source.reset();
                }
            }
        }
        if (result.output.size() + result.errorOutput.size() > m_maxOutput) {
            result.outcome = ProcessResult::Outcome::OutputTooLarge;
            killed = true;
            break;
        }
    }

    if (killed) {
        killProcess(process.get());
    }
    siginfo_t info{};
    while (::waitid(P_PIDFD, static_cast<id_t>(process.get()), &info, WEXITED) != 0 && errno == EINTR) {
    }
    if (killed) {
        return result;
    }
    if (info.si_code == CLD_EXITED) {
        result.outcome = ProcessResult::Outcome::Exited;
        result.exitStatus = info.si_status;
    } else {
        result.outcome = ProcessResult::Outcome::Signaled;
    }
    return result;
}

} // namespace hv::helper
