#include "WireCodec.h"

#include <cstring>

namespace hv::helper {

namespace {

constexpr char kNumberTag = 'n';
constexpr char kTextTag = 's';

} // namespace

std::uint32_t WireCodec::readU32(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

void WireCodec::appendU32(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>((value >> 24) & 0xff));
    out.push_back(static_cast<char>((value >> 16) & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
    out.push_back(static_cast<char>(value & 0xff));
}

std::string WireCodec::encodeFrame(FrameType type, std::uint32_t id, std::string_view payload) {
    std::string out;
    out.reserve(kLengthFieldSize + kFrameHeaderSize + payload.size());
    appendU32(out, static_cast<std::uint32_t>(kFrameHeaderSize + payload.size()));
    out.push_back(static_cast<char>(type));
    appendU32(out, id);
    out.append(payload);
    return out;
}

std::string WireCodec::encodeStringArray(const std::vector<std::string>& strings) {
    std::string out;
    appendU32(out, static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings) {
        appendU32(out, static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    return out;
}

std::optional<std::vector<std::string>>
WireCodec::decodeStringArray(std::string_view payload, std::size_t minCount, std::size_t maxCount) {
    if (payload.size() < 4) {
        return std::nullopt;
    }
    const std::uint32_t count = readU32(payload.data());
    if (count < minCount || count > maxCount) {
        return std::nullopt;
    }
    std::size_t offset = 4;
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (payload.size() - offset < 4) {
            return std::nullopt;
        }
        const std::uint32_t size = readU32(payload.data() + offset);
        offset += 4;
        if (payload.size() - offset < size) {
            return std::nullopt;
        }
        std::string_view text = payload.substr(offset, size);
        if (!isValidText(text)) {
            return std::nullopt;
        }
        strings.emplace_back(text);
        offset += size;
    }
    if (offset != payload.size()) {
        return std::nullopt;
    }
    return strings;
}

std::string WireCodec::encodeValue(const ReplyValue& value) {
    std::string out;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        out.push_back(kNumberTag);
        const auto bits = static_cast<std::uint64_t>(*number);
        appendU32(out, static_cast<std::uint32_t>(bits >> 32));
        appendU32(out, static_cast<std::uint32_t>(bits & 0xffffffffu));
    } else {
        out.push_back(kTextTag);
        out.append(std::get<std::string>(value));
    }
    return out;
}

std::optional<ReplyValue> WireCodec::decodeValue(std::string_view payload) {
    if (payload.empty()) {
        return std::nullopt;
    }
    if (payload[0] == kNumberTag) {
        if (payload.size() != 9) {
            return std::nullopt;
        }
        const std::uint64_t bits =
            (std::uint64_t{readU32(payload.data() + 1)} << 32) | readU32(payload.data() + 5);
        return ReplyValue{static_cast<std::int64_t>(bits)};
    }
    if (payload[0] == kTextTag) {
        std::string_view text = payload.substr(1);
        if (!isValidText(text)) {
            return std::nullopt;
        }
        return ReplyValue{std::string(text)};
    }
    return std::nullopt;
}

bool WireCodec::isValidText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) {
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t codePoint = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            codePoint = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            codePoint = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xc0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (cont & 0x3f);
        }
        constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinForLength[extra] || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace hv::helper
