#pragma once

#include <QJsonObject>

#include <optional>

class JsonDecoder;

// Coding helpers shared by the server records.
namespace KeelRecordCoding {

// The optional "latency" key: an integer from 0 to INT_MAX milliseconds.
std::optional<int> decodeLatency(JsonDecoder& decoder);
void encodeLatency(QJsonObject& json, const std::optional<int>& latency);

} // namespace KeelRecordCoding
