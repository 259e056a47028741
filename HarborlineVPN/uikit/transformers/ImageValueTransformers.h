#pragma once

#include "AssetCatalog.h"

#include <QVariant>

// Images of the application's catalogue chosen from a model value. Each
// gives a QImage, or nothing when the catalogue lacks the image.
namespace ImageValueTransformers {

// "FlagIdImageValueTransformer": the image named by the flag id in lower
// case ("DE" shows "de"); nothing for anything but a text.
QVariant flagImage(const QVariant& value, const AssetCatalog& catalog = AssetCatalog::main());

// "FavoriteImageValueTransformer": true shows "LocationsFavoriteFilled",
// false and anything but a Boolean "LocationsFavoriteUnfilled".
QVariant favoriteImage(const QVariant& value, const AssetCatalog& catalog = AssetCatalog::main());

// The icon of an in-app notification by its type text ("accounts",
// "billing", "marketing", "feedback", "app", "on_boarding", matched
// exactly); any other text, and anything but a text, shows
// "NotificationDefault", which also stands in for a missing icon.
QVariant notificationTypeImage(const QVariant& value, const AssetCatalog& catalog = AssetCatalog::main());
QString notificationTypeImageName(const QVariant& value);

} // namespace ImageValueTransformers
