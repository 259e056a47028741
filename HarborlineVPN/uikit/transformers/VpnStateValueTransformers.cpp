#include "VpnStateValueTransformers.h"

#include "L10n.h"
#include "TransformerInputs.h"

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

State stateOf(const QVariant& value) {
    const auto number = TransformerInputs::integer(value);
    if (!number || *number < Connected || *number > UnableToBrowse)
        return Disconnected;
    return State(*number);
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
