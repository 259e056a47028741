#include "KeelTunnelMessage.h"

#include <JsonDecoder.h>

namespace KeelTunnelMessage {

namespace {

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kError = QStringLiteral("error");
const QString kData = QStringLiteral("data");

QJsonObject request(const QString& type, qint64 id) {
    return QJsonObject{{kType, type}, {kId, id}};
}

} // namespace

QJsonObject start(qint64 id, const QVariantMap& options) {
    QJsonObject message = request(Start, id);
    message.insert(QStringLiteral("version"), ProtocolVersion);
    message.insert(QStringLiteral("options"), QJsonObject::fromVariantMap(options));
    return message;
}

QJsonObject stop(qint64 id, KeelStopReason reason) {
    QJsonObject message = request(Stop, id);
    message.insert(QStringLiteral("reason"), static_cast<int>(reason));
    return message;
}

QJsonObject appMessage(qint64 id, const QByteArray& data) {
    QJsonObject message = request(AppMessage, id);
    message.insert(kData, QString::fromLatin1(data.toBase64()));
    return message;
}

QJsonObject sleep(qint64 id) {
    return request(Sleep, id);
}

QJsonObject wake() {
    return QJsonObject{{kType, Wake}};
}

QJsonObject cancelled(const std::optional<KeelError>& error) {
    QJsonObject message{{kType, Cancelled}};
    if (error)
        message.insert(kError, error->encode());
    return message;
}

QJsonObject reply(qint64 id, const std::optional<KeelError>& error, const std::optional<QByteArray>& data) {
    QJsonObject message = request(Reply, id);
    if (error)
        message.insert(kError, error->encode());
    if (data)
        message.insert(kData, QString::fromLatin1(data->toBase64()));
    return message;
}

QString typeOf(const QJsonObject& message) {
    return message.value(kType).toString();
}

std::optional<qint64> idOf(const QJsonObject& message) {
    const QJsonValue value = message.value(kId);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    const qint64 id = value.toInteger(-1);
    if (id < 1 || static_cast<double>(id) != number)
        return std::nullopt;
    return id;
}

std::optional<KeelError> errorOf(const QJsonObject& message, bool* ok) {
    *ok = true;
    const QJsonValue value = message.value(kError);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    auto error = JsonDecoder::decodeValue<KeelError>(value);
    if (!error)
        *ok = false;
    return error;
}

std::optional<QByteArray> dataOf(const QJsonObject& message, bool* ok) {
    *ok = true;
    const QJsonValue value = message.value(kData);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        *ok = false;
        return std::nullopt;
    }
    auto decoded =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        *ok = false;
        return std::nullopt;
    }
    return *decoded;
}

} // namespace KeelTunnelMessage
