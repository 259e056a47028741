#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hv::helpertest {

// Runs a program in the background for a test, its standard output and error
// going to a file. The destructor kills it if it still runs.
class HelperProcess {
public:
    // `passedSocket`, when given, becomes the program's descriptor 3, the way
    // systemd passes a socket.
    HelperProcess(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& outputFile, int passedSocket = -1);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // The exit status once the program has ended within the timeout.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Waits (bounded) until `outputFile` contains `text`; the helper prints
// "@Helper run" once its socket accepts connections.
bool waitForOutput(const std::string& outputFile, const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace hv::helpertest
