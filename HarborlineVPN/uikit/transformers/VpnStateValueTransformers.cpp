#include "VpnStateValueTransformers.h"

#include "L10n.h"
#include "TransformerInputs.h"

#include <optional>

namespace VpnStateValueTransformers {

namespace {

// The engine's state raw values.
enum State : qint64 {
    Connected = 0,
    Connecting = 1,
    Redialing = 2,
    Disconnected = 3,
    Disconnecting = 4,
    UnableToConnect = 5,
    UnableToBrowse = 6,
};

std::optional<State> exactState(const QVariant& value) {
    const auto number = TransformerInputs::integer(value);
    if (!number || *number < Connected || *number > UnableToBrowse)
        return std::nullopt;
    return State(*number);
}

State stateOf(const QVariant& value) {
    return exactState(value).value_or(Disconnected);
}

} // namespace

const char* stateTextKey(const QVariant& value) {
    switch (stateOf(value)) {
    case Connected:
    case UnableToBrowse:
        return "vpn.connected";
    case Connecting:
    case Redialing:
        return "vpn.connecting";
    case Disconnecting:
        return "vpn.disconnecting";
    case Disconnected:
    case UnableToConnect:
        break;
    }
    return "vpn.disconnected";
}

QVariant stateText(const QVariant& value) {
    return L10n::text(stateTextKey(value));
}

const char* buttonTitleKey(const QVariant& value) {
    const std::optional<State> state = exactState(value);
    if (!state)
        return nullptr;
    return *state == Disconnected || *state == Disconnecting ? "vpn.connect" : "vpn.disconnect";
}

QVariant buttonTitle(const QVariant& value) {
    const char* key = buttonTitleKey(value);
    return key ? QVariant(L10n::text(key)) : QVariant();
}

QString stateImageName(const QVariant& value) {
    switch (stateOf(value)) {
    case Connected:
    case UnableToBrowse:
        return QStringLiteral("Connected");
    case Connecting:
    case Redialing:
    case Disconnecting:
        return QStringLiteral("Connecting");
    case Disconnected:
    case UnableToConnect:
        break;
    }
    return QStringLiteral("Disconnected");
}

QVariant stateImage(const QVariant& value, const AssetCatalog& catalog) {
    const QImage image = catalog.image(stateImageName(value));
    return image.isNull() ? QVariant() : QVariant(image);
}

} // namespace VpnStateValueTransformers
