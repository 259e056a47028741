#include "KeelTunnelFrameReader.h"

#include <QJsonDocument>
#include <QtEndian>

QByteArray KeelTunnelFrameReader::encode(const QJsonObject& message) {
    const QByteArray payload = QJsonDocument(message).toJson(QJsonDocument::Compact);
    if (payload.isEmpty() || static_cast<quint64>(payload.size()) > MaxPayload)
        return {};
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    frame.append(payload);
    return frame;
}

void KeelTunnelFrameReader::append(const QByteArray& bytes) {
    if (error_.isEmpty())
        buffer_.append(bytes);
}

KeelTunnelFrameReader::Result KeelTunnelFrameReader::next(QJsonObject* message, QString* error) {
    auto fail = [&](QString reason) {
        error_ = std::move(reason);
        buffer_.clear();
        if (error)
            *error = error_;
        return Result::Error;
    };
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return Result::Error;
    }
    if (buffer_.size() < 4)
        return Result::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    if (length == 0 || length > MaxPayload)
        return fail(QStringLiteral("frame length %1 out of range").arg(length));
    if (static_cast<quint64>(buffer_.size()) < 4ULL + length)
        return Result::NeedMore;

    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(buffer_.mid(4, length), &parseError);
    buffer_.remove(0, 4 + static_cast<qsizetype>(length));
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("malformed frame: ") + parseError.errorString());
    if (!doc.isObject())
        return fail(QStringLiteral("a frame must hold a JSON object"));
    *message = doc.object();
    return Result::Message;
}
