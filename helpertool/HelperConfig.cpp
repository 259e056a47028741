#include "HelperConfig.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace hv::helper {

namespace {

constexpr std::size_t kMaxConfigSize = 64 * 1024;

std::string trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

} // namespace

std::optional<HelperConfig> HelperConfig::parse(const std::string& text, std::string* error) {
    HelperConfig config;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty()) {
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            *error = "line " + std::to_string(number) + ": expected key = value";
            return std::nullopt;
        }
        const std::string key = trim(content.substr(0, equals));
        const std::string value = trim(content.substr(equals + 1));
        std::string* pathField = nullptr;
        if (key == "allowed_client") {
            config.allowedClients.push_back(value);
            pathField = &config.allowedClients.back();
        } else if (key == "pfctl") {
            pathField = &config.pfctlPath;
        } else if (key == "grep") {
            pathField = &config.grepPath;
        } else if (key == "launchctl") {
            pathField = &config.launchctlPath;
        } else if (key == "anchor_folder") {
            pathField = &config.anchorFolder;
        } else if (key == "launch_daemons_folder") {
            pathField = &config.launchDaemonsFolder;
        } else if (key == "process_timeout_ms") {
            long long ms = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (ec != std::errc() || end != value.data() + value.size() || ms <= 0) {
                *error = "line " + std::to_string(number) + ": process_timeout_ms must be a positive number";
                return std::nullopt;
            }
            config.processTimeout = std::chrono::milliseconds(ms);
            continue;
        } else {
            *error = "line " + std::to_string(number) + ": unknown key " + key;
            return std::nullopt;
        }
        *pathField = value;
        if (!isAbsolute(value)) {
            *error = "line " + std::to_string(number) + ": " + key + " must be an absolute path";
            return std::nullopt;
        }
    }
    return config;
}

std::optional<HelperConfig> HelperConfig::load(const std::string& path, const FileTrust& trust,
                                               std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            return HelperConfig{};
        }
        *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        *error = path + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        *error = path + ": not a regular file";
    } else if (const std::string why = trust.check(info); !why.empty()) {
        ok = false;
        *error = path + ": " + why;
    }
    char buffer[4096];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
            *error = path + ": " + std::strerror(errno);
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<std::size_t>(n) > kMaxConfigSize) {
            ok = false;
            *error = path + ": too large";
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    return parse(text, error);
}

} // namespace hv::helper
