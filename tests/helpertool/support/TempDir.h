#pragma once

#include <string>

namespace hv::helpertest {

// A fresh folder under the system's temporary folder, removed with all its
// content when the object goes. Created with mode 0755 so that the helper's
// ownership and permission checks accept it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

bool writeFile(const std::string& path, const std::string& content, unsigned mode = 0644);
std::string readFile(const std::string& path);
bool copyFile(const std::string& from, const std::string& to, unsigned mode);
// The executable of the running test.
std::string selfExecutable();
// The same, after taking away write access for its group and others, so that
// the helper trusts it as a client whatever the build's umask was.
std::string trustedSelfExecutable();

} // namespace hv::helpertest
