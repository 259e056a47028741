#include "ImageValueTransformers.h"

#include "TransformerInputs.h"

#include <QHash>

namespace ImageValueTransformers {

namespace {

QVariant imageNamed(const AssetCatalog& catalog, const QString& name) {
    const QImage image = catalog.image(name);
    return image.isNull() ? QVariant() : QVariant(image);
}

const QString defaultNotificationImage = QStringLiteral("NotificationDefault");

} // namespace

QVariant flagImage(const QVariant& value, const AssetCatalog& catalog) {
    const auto flagId = TransformerInputs::text(value);
    if (!flagId)
        return {};
    return imageNamed(catalog, flagId->toLower());
}

QVariant favoriteImage(const QVariant& value, const AssetCatalog& catalog) {
    const bool favourite = TransformerInputs::boolean(value).value_or(false);
    return imageNamed(catalog, favourite ? QStringLiteral("LocationsFavoriteFilled")
                                         : QStringLiteral("LocationsFavoriteUnfilled"));
}

QString notificationTypeImageName(const QVariant& value) {
    static const QHash<QString, QString> images = {
        {QStringLiteral("accounts"), QStringLiteral("NotificationAccounts")},
        {QStringLiteral("billing"), QStringLiteral("NotificationBilling")},
        {QStringLiteral("marketing"), QStringLiteral("NotificationMarketing")},
        {QStringLiteral("feedback"), QStringLiteral("NotificationFeedback")},
        {QStringLiteral("app"), QStringLiteral("NotificationApp")},
        {QStringLiteral("on_boarding"), QStringLiteral("NotificationOnBoarding")},
    };
    const auto type = TransformerInputs::text(value);
    return type ? images.value(*type, defaultNotificationImage) : defaultNotificationImage;
}

QVariant notificationTypeImage(const QVariant& value, const AssetCatalog& catalog) {
    const QVariant image = imageNamed(catalog, notificationTypeImageName(value));
    return image.isValid() ? image : imageNamed(catalog, defaultNotificationImage);
}

} // namespace ImageValueTransformers
