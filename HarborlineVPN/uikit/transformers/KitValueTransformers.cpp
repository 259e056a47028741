#include "KitValueTransformers.h"

#include "DateValueTransformers.h"
#include "ImageValueTransformers.h"
#include "ListValueTransformers.h"
#include "NotificationValueTransformers.h"
#include "ServerValueTransformers.h"
#include "TextValueTransformers.h"
#include "VpnStateValueTransformers.h"

void registerKitValueTransformers(ValueTransformerRegistry& registry, const AssetCatalog& catalog,
                                  Clock& clock) {
    const AssetCatalog* assets = &catalog;
    Clock* time = &clock;
    registry.setTransformer(QStringLiteral("PingLabelValueTransformer"), ServerValueTransformers::pingLabel);
    registry.setTransformer(QStringLiteral("VpnStateTextTransformer"), VpnStateValueTransformers::stateText);
    registry.setTransformer(QStringLiteral("VpnStateButtonTitleTransformer"), VpnStateValueTransformers::buttonTitle);
    registry.setTransformer(QStringLiteral("ServerNameValueTransformer"),
                            ServerValueTransformers::serverName);
    registry.setTransformer(QStringLiteral("SupportButtonEnableValueTransformer"),
                            TextValueTransformers::supportButtonEnabled);
    registry.setTransformer(QStringLiteral("VpnStateImageTransformer"), [assets](const QVariant& value) {
        return VpnStateValueTransformers::stateImage(value, *assets);
    });
    registry.setTransformer(QStringLiteral("TimeAgoValueTransformer"), [time](const QVariant& value) {
        return DateValueTransformers::timeAgo(value, *time);
    });
    registry.setTransformer(QStringLiteral("AddonDateTransformer"),
                            [](const QVariant& value) { return DateValueTransformers::addonDate(value); });
    registry.setTransformer(QStringLiteral("CountriesEmptyValueTransformer"),
                            ListValueTransformers::countriesEmpty);
    registry.setTransformer(QStringLiteral("CountriesNotEmptyValueTransformer"),
                            ListValueTransformers::countriesNotEmpty);
    registry.setTransformer(QStringLiteral("FlagIdImageValueTransformer"), [assets](const QVariant& value) {
        return ImageValueTransformers::flagImage(value, *assets);
    });
    registry.setTransformer(QStringLiteral("FavoriteImageValueTransformer"), [assets](const QVariant& value) {
        return ImageValueTransformers::favoriteImage(value, *assets);
    });
    registry.setTransformer(QStringLiteral("NotificationIconTransformer"), [assets](const QVariant& value) {
        return ImageValueTransformers::notificationTypeImage(value, *assets);
    });
    registry.setTransformer(QStringLiteral("NotificationEmptyTransformer"), NotificationValueTransformers::empty);
    registry.setTransformer(QStringLiteral("NotificationNonEmptyTransformer"), NotificationValueTransformers::nonEmpty);
    registry.setTransformer(QStringLiteral("NotificationCloseable"), NotificationValueTransformers::closeable);
    registry.setTransformer(QStringLiteral("NotificationCtaHidden"), NotificationValueTransformers::ctaHidden);
}
