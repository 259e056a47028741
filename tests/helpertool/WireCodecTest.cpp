#include "WireCodec.h"
#include "FrameDecoder.h"

#include <gtest/gtest.h>

using namespace hv::helper;

namespace {

std::string u32(std::uint32_t v) {
    std::string out;
    WireCodec::appendU32(out, v);
    return out;
}

std::string requestFrame(std::uint32_t id, const std::vector<std::string>& strings) {
    return WireCodec::encodeFrame(FrameType::Request, id, WireCodec::encodeStringArray(strings));
}

} // namespace

TEST(FrameDecoder, FramesArriveWholeWhateverTheReadSizes) {
    const std::string stream =
        requestFrame(7, {"getVersion"}) + requestFrame(8, {"isVPNFirewallEnabled", "10.0.0.1"});
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{5}, stream.size()}) {
        SCOPED_TRACE(piece);
        FrameDecoder decoder(kMaxRequestPayload, {FrameType::Request});
        std::vector<Frame> frames;
        for (std::size_t offset = 0; offset < stream.size(); offset += piece) {
            decoder.feed(stream.data() + offset, std::min(piece, stream.size() - offset));
            while (auto frame = decoder.next()) {
                frames.push_back(*frame);
            }
        }
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].id, 7u);
        EXPECT_EQ(WireCodec::decodeStringArray(frames[0].payload, 1, 2),
                  (std::vector<std::string>{"getVersion"}));
        EXPECT_EQ(frames[1].id, 8u);
        EXPECT_EQ(WireCodec::decodeStringArray(frames[1].payload, 1, 2),
                  (std::vector<std::string>{"isVPNFirewallEnabled", "10.0.0.1"}));
        EXPECT_FALSE(decoder.failed());
        EXPECT_EQ(decoder.pendingBytes(), 0u);
    }
}

TEST(FrameDecoder, BrokenFramesFailForGood) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"length below the header", u32(4) + std::string(4, '\1')},
        {"length zero", u32(0)},
        {"payload over the cap, refused before it arrives", u32(5 + kMaxRequestPayload + 1) + "\1"},
        {"length near 4 GiB", u32(0xffffffffu)},
        {"type from the other direction", WireCodec::encodeFrame(FrameType::Reply, 1, "n")},
        {"unknown type", WireCodec::encodeFrame(static_cast<FrameType>(0x7f), 1, "")},
        {"unknown type seen before the rest arrives", u32(100) + "\x09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDecoder decoder(kMaxRequestPayload, {FrameType::Request});
        decoder.feed(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(decoder.next().has_value());
        EXPECT_TRUE(decoder.failed());
        const std::string good = requestFrame(1, {"getVersion"});
        decoder.feed(good.data(), good.size());
        EXPECT_FALSE(decoder.next().has_value());
    }
}

TEST(FrameDecoder, PayloadAtTheCapIsAccepted) {
    FrameDecoder decoder(kMaxRequestPayload, {FrameType::Request});
    const std::string frame =
        WireCodec::encodeFrame(FrameType::Request, 3, std::string(kMaxRequestPayload, 'x'));
    decoder.feed(frame.data(), frame.size());
    const auto decoded = decoder.next();
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->payload.size(), kMaxRequestPayload);
}

TEST(WireCodec, StringArraysDecodeExactlyOrNotAtAll) {
    const std::string valid = WireCodec::encodeStringArray({"enableFirewall", "block all\n"});
    struct Case {
        const char* name;
        std::string payload;
    };
    const std::vector<Case> malformed = {
        {"empty payload", ""},
        {"count cut short", std::string("\0\0", 2)},
        {"no elements", u32(0)},
        {"three elements", WireCodec::encodeStringArray({"a", "b", "c"})},
        {"count larger than the elements", u32(2) + u32(1) + "a"},
        {"size past the end", u32(1) + u32(50) + "getVersion"},
        {"size field cut short", u32(1) + std::string("\0\0", 2)},
        {"bytes left over", valid + "x"},
        {"huge count", u32(0xffffffffu)},
        {"NUL inside a string", u32(1) + u32(3) + std::string("a\0b", 3)},
        {"invalid UTF-8", u32(1) + u32(2) + "\xc3\x28"},
        {"overlong encoding", u32(1) + u32(2) + "\xc0\xaf"},
        {"UTF-16 surrogate", u32(1) + u32(3) + "\xed\xa0\x80"},
        {"truncated sequence", u32(1) + u32(2) + "\xe2\x82"},
    };
    for (const Case& c : malformed) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WireCodec::decodeStringArray(c.payload, 1, 2).has_value());
    }
    EXPECT_EQ(WireCodec::decodeStringArray(valid, 1, 2),
              (std::vector<std::string>{"enableFirewall", "block all\n"}));
    EXPECT_EQ(WireCodec::decodeStringArray(WireCodec::encodeStringArray({"", "é€😀"}), 1, 2),
              (std::vector<std::string>{"", "é€😀"}));
}

TEST(WireCodec, ValuesRoundTripAndRejectJunk) {
    for (const ReplyValue& value :
         {ReplyValue{std::int64_t{0}}, ReplyValue{std::int64_t{-1}}, ReplyValue{std::int64_t{2}},
          ReplyValue{std::string("1.0.0")}, ReplyValue{std::string()}}) {
        EXPECT_EQ(WireCodec::decodeValue(WireCodec::encodeValue(value)), value);
    }
    for (const std::string& junk : {std::string(), std::string("n"), std::string("n1234567"),
                                    std::string("n123456789"), std::string("x"), std::string("s\xff")}) {
        EXPECT_FALSE(WireCodec::decodeValue(junk).has_value()) << junk;
    }
}
