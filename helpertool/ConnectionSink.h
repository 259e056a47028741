#pragma once

#include "OutgoingMailbox.h"
#include "RequestSink.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace hv::helper {

// The RequestSink of one request on one connection: encodes log lines and
// the reply as frames with the request's id and posts them for that
// connection only. A text longer than one frame may carry is sent as several
// log frames, cut between characters. A second reply is dropped.
class ConnectionSink : public RequestSink {
public:
    ConnectionSink(std::shared_ptr<OutgoingMailbox> mailbox, std::uint64_t connectionId,
                   std::uint32_t requestId);

    void log(const std::string& line) override;
    void reply(const ReplyValue& value) override;

private:
    std::shared_ptr<OutgoingMailbox> m_mailbox;
    std::uint64_t m_connectionId;
    std::uint32_t m_requestId;
    std::atomic<bool> m_replied{false};
};

} // namespace hv::helper
