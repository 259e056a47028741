#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Frames of the tunnel socket: a 4-byte big-endian payload length (1 to
// MaxPayload), then that many bytes of UTF-8 JSON text holding one object.
class KeelTunnelFrameReader {
public:
    static constexpr quint32 MaxPayload = 1024 * 1024;

    enum class Result { NeedMore, Message, Error };

    // The frame for `message`, or an empty array when it is too large.
    static QByteArray encode(const QJsonObject& message);

    void append(const QByteArray& bytes);
    // The next whole message. After an Error the stream is unusable and every
    // later call answers Error again.
    Result next(QJsonObject* message, QString* error = nullptr);

private:
    QByteArray buffer_;
    QString error_;
};
