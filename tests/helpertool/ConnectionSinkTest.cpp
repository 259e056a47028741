#include "ConnectionSink.h"
#include "FrameDecoder.h"

#include <gtest/gtest.h>

using namespace hv::helper;

namespace {

std::vector<Frame> framesOf(OutgoingMailbox& mailbox, std::uint64_t connection) {
    FrameDecoder decoder(kMaxHelperPayload, {FrameType::Reply, FrameType::LogLine});
    for (const auto& item : mailbox.take()) {
        EXPECT_EQ(item.connectionId, connection);
        decoder.feed(item.bytes.data(), item.bytes.size());
    }
    std::vector<Frame> frames;
    while (auto frame = decoder.next()) {
        frames.push_back(*frame);
    }
    EXPECT_FALSE(decoder.failed());
    return frames;
}

} // namespace

TEST(ConnectionSink, LongTextIsSplitBetweenCharacters) {
    auto mailbox = std::make_shared<OutgoingMailbox>();
    ConnectionSink sink(mailbox, 4, 9);
    std::string text = "x";
    while (text.size() < 2 * kMaxHelperPayload + 10) {
        text += "é€😀 pass out quick\n";
    }
    sink.log(text);
    const auto frames = framesOf(*mailbox, 4);
    ASSERT_EQ(frames.size(), 3u);
    std::string joined;
    for (const Frame& frame : frames) {
        EXPECT_EQ(frame.type, FrameType::LogLine);
        EXPECT_EQ(frame.id, 9u);
        EXPECT_LE(frame.payload.size(), kMaxHelperPayload);
        EXPECT_TRUE(WireCodec::isValidText(frame.payload));
        joined += frame.payload;
    }
    EXPECT_TRUE(joined == text);
}

TEST(ConnectionSink, RepliesOnceWithTheRequestId) {
    auto mailbox = std::make_shared<OutgoingMailbox>();
    ConnectionSink sink(mailbox, 1, 77);
    sink.log("");
    sink.reply(std::int64_t{0});
    sink.reply(std::int64_t{1});
    const auto frames = framesOf(*mailbox, 1);
    ASSERT_EQ(frames.size(), 1u) << "an empty line sends nothing and a second reply is dropped";
    EXPECT_EQ(frames[0].type, FrameType::Reply);
    EXPECT_EQ(frames[0].id, 77u);
    EXPECT_EQ(WireCodec::decodeValue(frames[0].payload), ReplyValue{std::int64_t{0}});
}
