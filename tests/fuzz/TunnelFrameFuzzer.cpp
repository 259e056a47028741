// Fuzz target for what a peer writes on the tunnel socket between the SDK
// and a packet-tunnel extension: the byte stream cut into frames (in pieces
// the way reads may cut it) and each message's type, id, error and data as
// both ends read them.
#include "KeelTunnelFrameReader.h"
#include "KeelTunnelMessage.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses how the stream is cut.
    const std::size_t piece = 1 + data[0] % 64;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    KeelTunnelFrameReader reader;
    bool failed = false;
    for (std::size_t offset = 0; offset < length && !failed; offset += piece) {
        reader.append(QByteArray(stream + offset, static_cast<qsizetype>(std::min(piece, length - offset))));
        while (true) {
            QJsonObject message;
            QString error;
            const auto result = reader.next(&message, &error);
            if (result == KeelTunnelFrameReader::Result::NeedMore) {
                break;
            }
            if (result == KeelTunnelFrameReader::Result::Error) {
                if (error.isEmpty() || reader.next(&message) != KeelTunnelFrameReader::Result::Error) {
                    std::abort();
                }
                failed = true;
                break;
            }
            const QString type = KeelTunnelMessage::typeOf(message);
            const auto id = KeelTunnelMessage::idOf(message);
            if (id && *id < 1) {
                std::abort();
            }
            bool errorOk = true;
            const auto keelError = KeelTunnelMessage::errorOf(message, &errorOk);
            bool dataOk = true;
            const auto payload = KeelTunnelMessage::dataOf(message, &dataOk);
            // A message that reads back must also go out again as a frame.
            if (id && type == KeelTunnelMessage::Reply && errorOk && dataOk) {
                const QJsonObject reply = KeelTunnelMessage::reply(*id, keelError, payload);
                const QByteArray frame = KeelTunnelFrameReader::encode(reply);
                KeelTunnelFrameReader echo;
                echo.append(frame);
                QJsonObject decoded;
                if (!frame.isEmpty() && (echo.next(&decoded) != KeelTunnelFrameReader::Result::Message ||
                                         KeelTunnelMessage::idOf(decoded) != id)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
