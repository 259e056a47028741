#include <KeelTunnelFrameReader.h>

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray rawFrame(quint32 length, const QByteArray& payload) {
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(length, frame.data());
    return frame + payload;
}

} // namespace

TEST(KeelTunnelFrameReader, ReassemblesFramesFedByteByByte) {
    const QJsonObject first{{QStringLiteral("type"), QStringLiteral("wake")}};
    const QJsonObject second{{QStringLiteral("type"), QStringLiteral("reply")}, {QStringLiteral("id"), 7}};
    const QByteArray stream = KeelTunnelFrameReader::encode(first) + KeelTunnelFrameReader::encode(second);

    KeelTunnelFrameReader reader;
    QList<QJsonObject> messages;
    QJsonObject message;
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        while (reader.next(&message) == KeelTunnelFrameReader::Result::Message)
            messages.append(message);
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], first);
    EXPECT_EQ(messages[1], second);
}

TEST(KeelTunnelFrameReader, ReadsSeveralFramesFromOneChunk) {
    KeelTunnelFrameReader reader;
    const QJsonObject a{{QStringLiteral("n"), 1}};
    const QJsonObject b{{QStringLiteral("n"), 2}};
    reader.append(KeelTunnelFrameReader::encode(a) + KeelTunnelFrameReader::encode(b));
    QJsonObject message;
    ASSERT_EQ(reader.next(&message), KeelTunnelFrameReader::Result::Message);
    EXPECT_EQ(message, a);
    ASSERT_EQ(reader.next(&message), KeelTunnelFrameReader::Result::Message);
    EXPECT_EQ(message, b);
    EXPECT_EQ(reader.next(&message), KeelTunnelFrameReader::Result::NeedMore);
}

TEST(KeelTunnelFrameReader, BadFramesBreakTheStreamForGood) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zero length", rawFrame(0, {})},
        {"longer than allowed", rawFrame(KeelTunnelFrameReader::MaxPayload + 1, {})},
        {"not JSON", rawFrame(5, "hello")},
        {"a JSON array", rawFrame(2, "[]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeelTunnelFrameReader reader;
        reader.append(c.bytes);
        QJsonObject message;
        QString error;
        EXPECT_EQ(reader.next(&message, &error), KeelTunnelFrameReader::Result::Error);
        EXPECT_FALSE(error.isEmpty());
        // A good frame afterwards is not read: the stream is out of step.
        reader.append(KeelTunnelFrameReader::encode(QJsonObject{{QStringLiteral("n"), 1}}));
        EXPECT_EQ(reader.next(&message), KeelTunnelFrameReader::Result::Error);
    }
}

TEST(KeelTunnelFrameReader, RefusesToEncodeOversizedMessages) {
    const QJsonObject huge{
        {QStringLiteral("data"), QString(KeelTunnelFrameReader::MaxPayload, QLatin1Char('x'))}};
    EXPECT_TRUE(KeelTunnelFrameReader::encode(huge).isEmpty());
}
