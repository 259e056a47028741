#include "BundleInfo.h"

#include <vector>

namespace hv::helper {

extern const char* const kEmbeddedInfoPlist;

namespace {

// A minimal reader of the XML property-list form: elements, text and the
// five predefined entities. Comments, the declaration and the doctype are skipped.
class PlistReader {
public:
    explicit PlistReader(std::string_view xml) : m_xml(xml) {}

    bool read(std::map<std::string, std::string>& texts) {
        if (!seekElement("plist") || !expectOpen("dict")) {
            return false;
        }
        while (true) {
            Tag tag;
            if (!nextTag(tag)) {
                return false;
            }
            if (tag.closing && tag.name == "dict") {
                return true;
            }
            if (tag.closing || tag.selfClosing || tag.name != "key") {
                return false;
            }
            std::string key;
            if (!readText("key", key)) {
                return false;
            }
            Tag value;
            if (!nextTag(value) || value.closing) {
                return false;
            }
            if (value.selfClosing) {
                continue;
            }
            if (value.name == "string") {
                std::string text;
                if (!readText("string", text)) {
                    return false;
                }
                texts[key] = text;
            } else if (!skipElement(value.name)) {
                return false;
            }
        }
    }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    bool nextTag(Tag& tag) {
        while (true) {
            const std::size_t open = m_xml.find('<', m_pos);
            if (open == std::string_view::npos) {
                return false;
            }
            if (m_xml.substr(open, 4) == "<!--") {
                const std::size_t end = m_xml.find("-->", open);
                if (end == std::string_view::npos) {
                    return false;
                }
                m_pos = end + 3;
                continue;
            }
            const std::size_t close = m_xml.find('>', open);
            if (close == std::string_view::npos) {
                return false;
            }
            m_pos = close + 1;
            std::string_view inner = m_xml.substr(open + 1, close - open - 1);
            if (!inner.empty() && (inner[0] == '?' || inner[0] == '!')) {
                continue;
            }
            tag = Tag{};
            if (!inner.empty() && inner[0] == '/') {
                tag.closing = true;
                inner.remove_prefix(1);
            }
            if (!inner.empty() && inner.back() == '/') {
                tag.selfClosing = true;
                inner.remove_suffix(1);
            }
            const std::size_t space = inner.find_first_of(" \t\r\n");
            tag.name = std::string(inner.substr(0, space));
            return !tag.name.empty();
        }
    }

    bool seekElement(const std::string& name) {
        Tag tag;
        while (nextTag(tag)) {
            if (!tag.closing && tag.name == name) {
                return true;
            }
        }
        return false;
    }

    bool expectOpen(const std::string& name) {
        Tag tag;
        return nextTag(tag) && !tag.closing && !tag.selfClosing && tag.name == name;
    }

    // Reads the text up to the closing tag of `name`, decoding entities.
    bool readText(const std::string& name, std::string& out) {
        const std::string closing = "</" + name + ">";
        const std::size_t end = m_xml.find(closing, m_pos);
        if (end == std::string_view::npos) {
            return false;
        }
        std::string_view raw = m_xml.substr(m_pos, end - m_pos);
        m_pos = end + closing.size();
        if (raw.find('<') != std::string_view::npos) {
            return false;
        }
        return decodeEntities(raw, out);
    }

    bool skipElement(const std::string& name) {
        std::vector<std::string> open{name};
        Tag tag;
        while (!open.empty()) {
            if (!nextTag(tag)) {
                return false;
            }
            if (tag.selfClosing) {
                continue;
            }
            if (!tag.closing) {
                open.push_back(tag.name);
            } else if (tag.name == open.back()) {
                open.pop_back();
            } else {
                return false;
            }
        }
        return true;
    }

    static bool decodeEntities(std::string_view raw, std::string& out) {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        out.clear();
        for (std::size_t i = 0; i < raw.size();) {
            if (raw[i] != '&') {
                out.push_back(raw[i++]);
                continue;
            }
            bool known = false;
            for (const auto& [entity, c] : kEntities) {
                if (raw.substr(i, entity.size()) == entity) {
                    out.push_back(c);
                    i += entity.size();
                    known = true;
                    break;
                }
            }
            if (!known) {
                return false;
            }
        }
        return true;
    }

    std::string_view m_xml;
    std::size_t m_pos = 0;
};

} // namespace

BundleInfo BundleInfo::fromPlist(std::string_view xml) {
    BundleInfo info;
    std::map<std::string, std::string> texts;
    if (PlistReader(xml).read(texts)) {
        info.m_texts = std::move(texts);
    }
    return info;
}

const BundleInfo& BundleInfo::embedded() {
    static const BundleInfo info = fromPlist(kEmbeddedInfoPlist);
    return info;
}

std::optional<std::string> BundleInfo::text(const std::string& key) const {
    const auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string BundleInfo::shortVersion() const {
    return text("CFBundleShortVersionString").value_or("0");
}

std::string BundleInfo::bundleIdentifier() const {
    return text("CFBundleIdentifier").value_or("0");
}

} // namespace hv::helper
