#include "HelperProcess.h"

#include "TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hv::helpertest {

HelperProcess::HelperProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& outputFile, int passedSocket) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (passedSocket >= 0) {
        posix_spawn_file_actions_adddup2(&actions, passedSocket, 3);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

HelperProcess::~HelperProcess() {
    if (running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool HelperProcess::running() {
    return m_pid > 0 && !m_status && !waitExit(std::chrono::milliseconds(0));
}

std::optional<int> HelperProcess::waitExit(std::chrono::milliseconds timeout) {
    if (m_status || m_pid <= 0) {
        return m_status;
    }
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    if (process < 0) {
        return std::nullopt;
    }
    pollfd fd{process, POLLIN, 0};
    const bool ended = ::poll(&fd, 1, static_cast<int>(timeout.count())) > 0;
    ::close(process);
    if (!ended) {
        return std::nullopt;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, 0) == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_status;
}

bool waitForOutput(const std::string& outputFile, const std::string& text,
                   std::chrono::milliseconds timeout) {
    // Deadline-bounded: the file is looked at again every few milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (readFile(outputFile).find(text) != std::string::npos) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ::poll(nullptr, 0, 5);
    }
}

} // namespace hv::helpertest
