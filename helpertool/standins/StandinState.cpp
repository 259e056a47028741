#include "StandinState.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hv::standin {

StandinState::StandinState(const std::string& invokedPath, std::string program)
    : m_program(std::move(program)) {
    const std::size_t slash = invokedPath.rfind('/');
    if (invokedPath.empty() || invokedPath[0] != '/' || slash == std::string::npos) {
        return;
    }
    const std::string folder = invokedPath.substr(0, slash) + "/state";
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        return;
    }
    m_folder = folder;
}

std::string StandinState::path(const std::string& name) const {
    return m_folder + "/" + name;
}

bool StandinState::exists(const std::string& name) const {
    return ::access(path(name).c_str(), F_OK) == 0;
}

std::optional<std::string> StandinState::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool StandinState::write(const std::string& name, const std::string& content) const {
    const std::string temporary = path(name + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path(name).c_str()) == 0;
}

bool StandinState::remove(const std::string& name) const {
    return ::unlink(path(name).c_str()) == 0 || errno == ENOENT;
}

void StandinState::recordCall(const std::vector<std::string>& arguments) const {
    std::ofstream out(path(m_program + ".calls"), std::ios::app);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        out << (i == 0 ? "" : "\t") << arguments[i];
    }
    out << "\n";
}

std::optional<int> StandinState::forcedExitStatus() const {
    const auto text = read(m_program + ".exit");
    if (!text) {
        return std::nullopt;
    }
    int status = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (end > begin && (end[-1] == '\n' || end[-1] == ' ')) {
        --end;
    }
    if (std::from_chars(begin, end, status).ec != std::errc()) {
        return 1;
    }
    return status;
}

} // namespace hv::standin
