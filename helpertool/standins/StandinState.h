#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hv::standin {

// The state folder of a stand-in system program. The helper runs programs by
// absolute path with a cleared environment, so a stand-in finds its state by
// the path it was started as: the folder "state" beside it (create it, or
// let the first run do so). Every run appends its argument vector to
// "<program>.calls", one run a line, arguments separated by tabs. A file
// "<program>.exit" holding a number makes the next runs fail with that status
// without touching the state.
class StandinState {
public:
    StandinState(const std::string& invokedPath, std::string program);

    bool valid() const { return !m_folder.empty(); }
    const std::string& folder() const { return m_folder; }

    std::string path(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::optional<std::string> read(const std::string& name) const;
    bool write(const std::string& name, const std::string& content) const;
    bool remove(const std::string& name) const;

    void recordCall(const std::vector<std::string>& arguments) const;
    std::optional<int> forcedExitStatus() const;

private:
    std::string m_folder;
    std::string m_program;
};

} // namespace hv::standin
