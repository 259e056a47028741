#include "KeelSimulationFaults.h"

#include <JsonDecoder.h>

#include <climits>

namespace {

std::optional<int> optionalCode(JsonDecoder& decoder, const QString& key) {
    const auto value = decoder.optionalInteger(key);
    if (!value)
        return std::nullopt;
    if (*value < INT_MIN || *value > INT_MAX) {
        decoder.fail(key, QStringLiteral("out of range"));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

struct OutcomeRecord {
    KeelSimulationFaults::ExtensionOutcome outcome;
    static OutcomeRecord decode(JsonDecoder& decoder) {
        OutcomeRecord record;
        const qint64 status = decoder.integer(QStringLiteral("status"));
        if (status < 0 || status > 4)
            decoder.fail(QStringLiteral("status"), QStringLiteral("must be 0 to 4"));
        record.outcome.status = static_cast<int>(status);
        record.outcome.errorCode = optionalCode(decoder, QStringLiteral("errorCode")).value_or(0);
        return record;
    }
};

} // namespace

KeelSimulationFaults KeelSimulationFaults::decode(JsonDecoder& decoder) {
    KeelSimulationFaults faults;
    faults.failNextDial = optionalCode(decoder, QStringLiteral("failNextDial"));
    faults.failCountries = optionalCode(decoder, QStringLiteral("failCountries"));
    faults.failRecommended = optionalCode(decoder, QStringLiteral("failRecommended"));
    faults.failConnectedLocation = optionalCode(decoder, QStringLiteral("failConnectedLocation"));
    faults.browseFailure = decoder.optionalBoolean(QStringLiteral("browseFailure")).value_or(false);
    const auto outcomes = decoder.optionalObject(QStringLiteral("extensionOutcomes"));
    if (outcomes) {
        for (auto it = outcomes->begin(); it != outcomes->end(); ++it) {
            QString error;
            auto record = JsonDecoder::decodeValue<OutcomeRecord>(
                it.value(), &error, QStringLiteral("extensionOutcomes.") + it.key());
            if (!record) {
                decoder.fail(QStringLiteral("extensionOutcomes"), error);
                break;
            }
            faults.extensionOutcomes.insert(it.key(), record->outcome);
        }
    }
    return faults;
}
