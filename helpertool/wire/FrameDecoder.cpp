#include "FrameDecoder.h"

#include "WireCodec.h"

namespace hv::helper {

FrameDecoder::FrameDecoder(std::size_t maxPayload, std::initializer_list<FrameType> acceptedTypes)
    : m_maxPayload(maxPayload), m_acceptedTypes(acceptedTypes) {}

void FrameDecoder::feed(const char* data, std::size_t size) {
    if (m_failed || size == 0) {
        return;
    }
    compact();
    m_buffer.append(data, size);
}

std::optional<Frame> FrameDecoder::next() {
    if (m_failed || pendingBytes() < kLengthFieldSize) {
        return std::nullopt;
    }
    const char* start = m_buffer.data() + m_offset;
    const std::uint32_t length = WireCodec::readU32(start);
    if (length < kFrameHeaderSize || length - kFrameHeaderSize > m_maxPayload) {
        m_failed = true;
        return std::nullopt;
    }
    // The type is checked as soon as it is there, before the rest arrives.
    if (pendingBytes() > kLengthFieldSize && !accepts(static_cast<std::uint8_t>(start[kLengthFieldSize]))) {
        m_failed = true;
        return std::nullopt;
    }
    if (pendingBytes() < kLengthFieldSize + length) {
        return std::nullopt;
    }
    Frame frame;
    frame.type = static_cast<FrameType>(static_cast<std::uint8_t>(start[kLengthFieldSize]));
    frame.id = WireCodec::readU32(start + kLengthFieldSize + 1);
    frame.payload.assign(start + kLengthFieldSize + kFrameHeaderSize, length - kFrameHeaderSize);
    m_offset += kLengthFieldSize + length;
    return frame;
}

bool FrameDecoder::accepts(std::uint8_t type) const {
    for (FrameType accepted : m_acceptedTypes) {
        if (static_cast<std::uint8_t>(accepted) == type) {
            return true;
        }
    }
    return false;
}

void FrameDecoder::compact() {
    if (m_offset == 0) {
        return;
    }
    m_buffer.erase(0, m_offset);
    m_offset = 0;
}

} // namespace hv::helper
