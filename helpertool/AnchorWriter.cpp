#include "AnchorWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace hv::helper {

namespace {

class FdCloser {
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string randomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[8] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        return {};
    }
    std::string suffix;
    for (unsigned char b : bytes) {
        suffix.push_back(kAlphabet[b % (sizeof kAlphabet - 1)]);
    }
    return suffix;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

AnchorWriter::AnchorWriter(std::string folder, std::string fileName, FileTrust trust)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName)), m_trust(trust) {}

std::string AnchorWriter::path() const {
    return m_folder + "/" + m_fileName;
}

std::string AnchorWriter::write(std::string_view content) const {
    if (m_fileName.empty() || m_fileName == "." || m_fileName == ".." ||
        m_fileName.find('/') != std::string::npos) {
        return "invalid anchor file name";
    }
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        return errnoText("cannot open the anchor folder");
    }
    FdCloser dirCloser(dir);
    struct stat info {};
    if (::fstat(dir, &info) != 0) {
        return errnoText("cannot inspect the anchor folder");
    }
    if (const std::string why = m_trust.check(info); !why.empty()) {
        return "the anchor folder is " + why;
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        const std::string suffix = randomSuffix();
        if (suffix.empty()) {
            return "no random name for the temporary file";
        }
        temporary = "." + m_fileName + "." + suffix;
        fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            return errnoText("cannot create the temporary file");
        }
    }
    if (fd < 0) {
        return "cannot create the temporary file";
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    std::string failure = ok ? std::string() : errnoText("cannot write the temporary file");
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errnoText("cannot write the temporary file");
    }
    if (ok && ::renameat(dir, temporary.c_str(), dir, m_fileName.c_str()) != 0) {
        ok = false;
        failure = errnoText("cannot replace the anchor file");
    }
    if (!ok) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return failure;
    }
    ::fsync(dir);
    return {};
}

} // namespace hv::helper
