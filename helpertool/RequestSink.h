#pragma once

#include "WireCodec.h"

#include <string>

namespace hv::helper {

// The way back to the connection that sent one request. Both calls may come
// from any thread; reply() is called exactly once per request.
class RequestSink {
public:
    virtual ~RequestSink() = default;
    // A progress or result line for the client (its logWithStdErr:).
    virtual void log(const std::string& line) = 0;
    virtual void reply(const ReplyValue& value) = 0;
};

} // namespace hv::helper
