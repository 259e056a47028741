#pragma once

#include "KeelStopReason.h"

#include <KeelError.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// The messages between the SDK (the application's side) and a packet-tunnel
// extension over their private socket. Each frame holds one JSON object (see
// KeelTunnelFrameReader) with a "type".
//
// Requests from the SDK carry an "id" (an integer >= 1, unique on the
// connection) and get exactly one "reply" with the same id:
//   {"type":"start","id":1,"version":1,"options":{...}}  start the tunnel
//   {"type":"stop","id":2,"reason":1}                     stop it (KeelStopReason)
//   {"type":"message","id":3,"data":"<base64>"}           an application message
//   {"type":"sleep","id":4}                               the system goes to sleep
// Notices carry no id and get no reply:
//   {"type":"wake"}                                       (SDK to extension)
//   {"type":"cancelled","error":{...}}                    (extension to SDK) the
//                                                         provider ended the tunnel
// Replies:
//   {"type":"reply","id":n}                               success
//   {"type":"reply","id":n,"data":"<base64>"}             success with an answer
//   {"type":"reply","id":n,"error":{"domain":..,"code":..,"description":..}}
// A request of an unknown type or with bad fields gets an error reply
// (KeelErrorCode::InvalidRequest); a frame that is not a JSON object, or a
// message without a usable type and id, closes the connection. Closing the
// socket ends the conversation: the extension stops its tunnel and exits,
// and the SDK treats requests still unanswered as failed (DialAborted).
namespace KeelTunnelMessage {

constexpr int ProtocolVersion = 1;

inline const QString Start = QStringLiteral("start");
inline const QString Stop = QStringLiteral("stop");
inline const QString AppMessage = QStringLiteral("message");
inline const QString Sleep = QStringLiteral("sleep");
inline const QString Wake = QStringLiteral("wake");
inline const QString Cancelled = QStringLiteral("cancelled");
inline const QString Reply = QStringLiteral("reply");

QJsonObject start(qint64 id, const QVariantMap& options);
QJsonObject stop(qint64 id, KeelStopReason reason);
QJsonObject appMessage(qint64 id, const QByteArray& data);
QJsonObject sleep(qint64 id);
QJsonObject wake();
QJsonObject cancelled(const std::optional<KeelError>& error);
QJsonObject reply(qint64 id, const std::optional<KeelError>& error = std::nullopt,
                  const std::optional<QByteArray>& data = std::nullopt);

// The "type" text, or an empty text when absent or not text.
QString typeOf(const QJsonObject& message);
// The request id, or none when absent or not an integer >= 1.
std::optional<qint64> idOf(const QJsonObject& message);
// The "error" record; `ok` is false when it is present but malformed.
std::optional<KeelError> errorOf(const QJsonObject& message, bool* ok);
// The base64 "data"; `ok` is false when it is present but not valid base64.
std::optional<QByteArray> dataOf(const QJsonObject& message, bool* ok);

} // namespace KeelTunnelMessage
