#pragma once

#include "Frame.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace hv::helper {

// Cuts a byte stream into frames. Bytes arrive in pieces of any size through
// feed(); next() hands out each complete frame once. A frame that is too
// short, too long or of a type this side does not accept puts the decoder
// into a failed state for good: the stream cannot be resynchronised.
class FrameDecoder {
public:
    FrameDecoder(std::size_t maxPayload, std::initializer_list<FrameType> acceptedTypes);

    void feed(const char* data, std::size_t size);
    std::optional<Frame> next();

    bool failed() const { return m_failed; }
    // Bytes received that do not yet form a whole frame.
    std::size_t pendingBytes() const { return m_buffer.size() - m_offset; }

private:
    bool accepts(std::uint8_t type) const;
    void compact();

    std::size_t m_maxPayload;
    std::vector<FrameType> m_acceptedTypes;
    std::string m_buffer;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

} // namespace hv::helper
