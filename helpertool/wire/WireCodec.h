#pragma once

#include "Frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hv::helper {

// A reply's one value: a number or a text.
using ReplyValue = std::variant<std::int64_t, std::string>;

// Encoding and strict decoding of frames and of their payloads. A decoder
// either consumes its whole input or fails; it never yields a partial value.
class WireCodec {
public:
    static std::string encodeFrame(FrameType type, std::uint32_t id, std::string_view payload);

    static std::string encodeStringArray(const std::vector<std::string>& strings);
    // An array of between minCount and maxCount UTF-8 strings without NUL bytes.
    static std::optional<std::vector<std::string>>
    decodeStringArray(std::string_view payload, std::size_t minCount, std::size_t maxCount);

    static std::string encodeValue(const ReplyValue& value);
    static std::optional<ReplyValue> decodeValue(std::string_view payload);

    static bool isValidText(std::string_view text);

    static std::uint32_t readU32(const char* bytes);
    static void appendU32(std::string& out, std::uint32_t value);
};

} // namespace hv::helper
