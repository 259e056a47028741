// libFuzzer target for what the helper decodes from a client: the frame
// stream (cut into pieces the way reads may cut it), each request's string
// array and the command and argument checks. Nothing may crash, hang or
// read out of bounds; a decoded request must encode back to the same bytes.
#include "FrameDecoder.h"
#include "HelperRequest.h"
#include "WireCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace hv::helper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses how the stream is cut.
    const std::size_t piece = 1 + data[0] % 64;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    FrameDecoder decoder(kMaxRequestPayload, {FrameType::Request});
    for (std::size_t offset = 0; offset < length; offset += piece) {
        decoder.feed(stream + offset, std::min(piece, length - offset));
        while (auto frame = decoder.next()) {
            if (frame->payload.size() > kMaxRequestPayload) {
                std::abort();
            }
            const auto strings = WireCodec::decodeStringArray(frame->payload, 1, 2);
            if (!strings) {
                continue;
            }
            if (WireCodec::encodeStringArray(*strings) != frame->payload) {
                std::abort();
            }
            if (const auto request = HelperRequest::parse(*strings)) {
                if (request->command == HelperCommand::IsVPNFirewallEnabled &&
                    !HelperRequest::isValidAddress(request->argument)) {
                    std::abort();
                }
            }
        }
    }
    // The same bytes as one reply payload, as the client decodes it.
    if (const auto value = WireCodec::decodeValue(std::string_view(stream, length))) {
        if (WireCodec::encodeValue(*value) != std::string_view(stream, length)) {
            std::abort();
        }
    }
    return 0;
}
