#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hv::helper {

// The helper's bundle information list (an XML property list compiled into
// the executable). Only the top-level text values are kept; arrays, nested
// dictionaries and other value kinds are skipped. A list that does not parse
// reads as empty, so every lookup falls back to its caller's default.
class BundleInfo {
public:
    static BundleInfo fromPlist(std::string_view xml);
    // The list compiled into this program.
    static const BundleInfo& embedded();

    std::optional<std::string> text(const std::string& key) const;
    std::string shortVersion() const;     // "0" when missing
    std::string bundleIdentifier() const; // "0" when missing

private:
    std::map<std::string, std::string> m_texts;
};

} // namespace hv::helper
