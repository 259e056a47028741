#include "ConnectionSink.h"

namespace hv::helper {

ConnectionSink::ConnectionSink(std::shared_ptr<OutgoingMailbox> mailbox, std::uint64_t connectionId,
                               std::uint32_t requestId)
    : m_mailbox(std::move(mailbox)), m_connectionId(connectionId), m_requestId(requestId) {}

void ConnectionSink::log(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        std::size_t size = std::min(rest.size(), kMaxHelperPayload);
        // Back up to the start of a character so that each piece is valid text.
        while (size < rest.size() && size > 0 && (static_cast<unsigned char>(rest[size]) & 0xc0) == 0x80) {
            --size;
        }
        if (size == 0) {
            return;
        }
        m_mailbox->post(m_connectionId,
                        WireCodec::encodeFrame(FrameType::LogLine, m_requestId, rest.substr(0, size)));
        rest.remove_prefix(size);
    }
}

void ConnectionSink::reply(const ReplyValue& value) {
    if (m_replied.exchange(true)) {
        return;
    }
    m_mailbox->post(m_connectionId,
                    WireCodec::encodeFrame(FrameType::Reply, m_requestId, WireCodec::encodeValue(value)), true);
}

} // namespace hv::helper
