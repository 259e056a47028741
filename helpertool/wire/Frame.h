#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One frame of the helper socket (see FrameFormat.md beside this file).
namespace hv::helper {

enum class FrameType : std::uint8_t {
    Request = 0x01,
    Reply = 0x02,
    LogLine = 0x03,
};

struct Frame {
    FrameType type = FrameType::Request;
    std::uint32_t id = 0;
    std::string payload;
};

// Bytes of the length field, and of the type and id that every frame has.
inline constexpr std::size_t kLengthFieldSize = 4;
inline constexpr std::size_t kFrameHeaderSize = 5;

// Largest payload the helper accepts in a request frame.
inline constexpr std::size_t kMaxRequestPayload = 64 * 1024;
// Largest payload the helper sends in one frame.
inline constexpr std::size_t kMaxHelperPayload = 1024 * 1024;

} // namespace hv::helper
