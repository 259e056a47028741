#include "KeelRecordCoding.h"

#include <JsonDecoder.h>

#include <limits>

namespace KeelRecordCoding {

std::optional<int> decodeLatency(JsonDecoder& decoder) {
    const auto value = decoder.optionalInteger(QStringLiteral("latency"));
    if (!value)
        return std::nullopt;
    if (*value < 0 || *value > std::numeric_limits<int>::max()) {
        decoder.fail(QStringLiteral("latency"), QStringLiteral("out of range"));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

void encodeLatency(QJsonObject& json, const std::optional<int>& latency) {
    if (latency)
        json.insert(QStringLiteral("latency"), *latency);
}

} // namespace KeelRecordCoding
