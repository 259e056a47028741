#pragma once

#include "FileTrust.h"

#include <string>
#include <string_view>

namespace hv::helper {

// Replaces the whole content of the packet filter's anchor file. The folder
// must be a real folder (not a symbolic link) that only a trusted user can
// change (FileTrust); the text goes to a new temporary file in that folder
// which is then renamed over the anchor file, so readers see the old or the
// new rules and never a mix, and a symbolic link at the file's name is
// replaced rather than followed.
class AnchorWriter {
public:
    AnchorWriter(std::string folder, std::string fileName, FileTrust trust);

    std::string path() const;
    // Empty on success, else why the file was not written.
    std::string write(std::string_view content) const;

private:
    std::string m_folder;
    std::string m_fileName;
    FileTrust m_trust;
};

} // namespace hv::helper
