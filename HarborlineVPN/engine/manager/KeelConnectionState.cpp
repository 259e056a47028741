#include "KeelConnectionState.h"

std::optional<KeelConnectionState> keelConnectionStateFromRawValue(qint64 rawValue) {
    if (rawValue < static_cast<qint64>(KeelConnectionState::Connected) ||
        rawValue > static_cast<qint64>(KeelConnectionState::UnableToBrowse)) {
        return std::nullopt;
    }
    return static_cast<KeelConnectionState>(rawValue);
}

QString keelConnectionStateName(KeelConnectionState state) {
    switch (state) {
    case KeelConnectionState::Connected:
        return QStringLiteral("Connected");
    case KeelConnectionState::Connecting:
        return QStringLiteral("Connecting");
    case KeelConnectionState::Redialing:
        return QStringLiteral("Redialing");
    case KeelConnectionState::Disconnected:
        return QStringLiteral("Disconnected");
    case KeelConnectionState::Disconnecting:
        return QStringLiteral("Disconnecting");
    case KeelConnectionState::UnableToConnect:
        return QStringLiteral("UnableToConnect");
    case KeelConnectionState::UnableToBrowse:
        return QStringLiteral("UnableToBrowse");
    }
    return {};
}
