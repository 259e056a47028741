#pragma once

#include "AssetCatalog.h"

#include <QVariant>

// The text and the image of a VPN state, given as the state's integer raw
// value (Connected 0, Connecting 1, Redialing 2, Disconnected 3,
// Disconnecting 4, UnableToConnect 5, UnableToBrowse 6). Anything that is not
// a whole number, and any number outside 0 to 6, reads as Disconnected.
namespace VpnStateValueTransformers {

// "VpnStateTextTransformer": the localised "vpn.connected",
// "vpn.connecting", "vpn.disconnected" or "vpn.disconnecting".
QVariant stateText(const QVariant& value);
// The localisation key that stateText() looks up.
const char* stateTextKey(const QVariant& value);

// "VpnStateButtonTitleTransformer": the title of a connect/disconnect
// control in that state, the localised "vpn.connect" for Disconnected and
// Disconnecting, "vpn.disconnect" for every other state. Unlike the other
// two, a value that is not a state (not a whole number from 0 to 6) gives
// nothing.
QVariant buttonTitle(const QVariant& value);
// The localisation key that buttonTitle() looks up; null for a value that is
// not a state.
const char* buttonTitleKey(const QVariant& value);

// "VpnStateImageTransformer": the image "Connected", "Connecting" or
// "Disconnected" (a QImage); nothing when the catalogue lacks it.
QVariant stateImage(const QVariant& value, const AssetCatalog& catalog = AssetCatalog::main());
// The image name that stateImage() looks up.
QString stateImageName(const QVariant& value);

} // namespace VpnStateValueTransformers
