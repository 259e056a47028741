#include "ClientVerifier.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>

namespace hv::helper {

ClientVerifier::ClientVerifier(std::vector<std::string> allowedClients, FileTrust trust, HelperLog& log)
    : m_allowedClients(std::move(allowedClients)), m_trust(trust), m_log(log) {}

bool ClientVerifier::isValid(int connectionFd) const {
    const std::string failure = check(connectionFd);
    if (failure.empty()) {
        return true;
    }
    m_log.info("@Helper Code signing check failed with error");
    m_log.info("@CODESIGN Code signing check failed with error: " + failure);
    return false;
}

std::string ClientVerifier::check(int connectionFd) const {
    m_log.info("@CODESIGN peer credentials");
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(connectionFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) {
        return std::string("no peer credentials: ") + std::strerror(errno);
    }
    if (peer.pid <= 0) {
        return "the peer's process is not visible";
    }
    return checkExecutable(peer.pid);
}

bool ClientVerifier::allows(pid_t pid) const {
    const std::string failure = checkExecutable(pid);
    if (failure.empty()) {
        return true;
    }
    m_log.info("@Helper Code signing check failed with error");
    m_log.info("@CODESIGN Code signing check failed with error: " + failure);
    return false;
}

std::string ClientVerifier::checkExecutable(pid_t pid) const {
    if (m_allowedClients.empty()) {
        return "no allowed clients are configured";
    }
    m_log.info("@CODESIGN peer executable");
    const std::string exeLink = "/proc/" + std::to_string(pid) + "/exe";
    struct stat exe {};
    if (::stat(exeLink.c_str(), &exe) != 0) {
        return "the peer's executable cannot be read: " + std::string(std::strerror(errno));
    }
    if (!S_ISREG(exe.st_mode)) {
        return "the peer's executable is not a regular file";
    }

    m_log.info("@CODESIGN allowed clients");
    for (const std::string& allowed : m_allowedClients) {
        struct stat candidate {};
        if (::stat(allowed.c_str(), &candidate) != 0) {
            continue;
        }
        if (candidate.st_dev != exe.st_dev || candidate.st_ino != exe.st_ino) {
            continue;
        }
        if (const std::string why = m_trust.check(exe); !why.empty()) {
            return "the client executable is " + why;
        }
        return {};
    }
    return "the peer's executable is not an allowed client";
}

} // namespace hv::helper
