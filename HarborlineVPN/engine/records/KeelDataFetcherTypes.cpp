#include "KeelDataFetcherTypes.h"

std::optional<KeelDataFetcherTypes::ServerType>
KeelDataFetcherTypes::serverTypeFromRawValue(qint64 rawValue) {
    if (rawValue < static_cast<qint64>(ServerType::Country) ||
        rawValue > static_cast<qint64>(ServerType::Shortcut)) {
        return std::nullopt;
    }
    return static_cast<ServerType>(rawValue);
}
