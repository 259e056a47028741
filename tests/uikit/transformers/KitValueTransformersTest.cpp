#include "KitValueTransformers.h"
#include "KeelDataFetcherServer.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

TEST(KitValueTransformersTest, EveryTransformerIsRegisteredUnderItsBindingName) {
    ValueTransformerRegistry registry;
    ManualClock clock;
    registerKitValueTransformers(registry, AssetCatalog::main(), clock);
    const QStringList expected{
        QStringLiteral("AddonDateTransformer"),
        QStringLiteral("CountriesEmptyValueTransformer"),
        QStringLiteral("CountriesNotEmptyValueTransformer"),
        QStringLiteral("FavoriteImageValueTransformer"),
        QStringLiteral("FlagIdImageValueTransformer"),
        QStringLiteral("NotificationCloseable"),
        QStringLiteral("NotificationCtaHidden"),
        QStringLiteral("NotificationEmptyTransformer"),
        QStringLiteral("NotificationIconTransformer"),
        QStringLiteral("NotificationNonEmptyTransformer"),
        QStringLiteral("PingLabelValueTransformer"),
        QStringLiteral("ServerNameValueTransformer"),
        QStringLiteral("SupportButtonEnableValueTransformer"),
        QStringLiteral("TimeAgoValueTransformer"),
        QStringLiteral("VpnStateButtonTitleTransformer"),
        QStringLiteral("VpnStateImageTransformer"),
        QStringLiteral("VpnStateTextTransformer"),
    };
    EXPECT_EQ(registry.names(), expected);

    // Each name leads to its own transformer.
    KeelDataFetcherTypes::Server server;
    server.name = QStringLiteral("Oslo");
    server.latency = 12;
    EXPECT_EQ(registry.transform(QStringLiteral("PingLabelValueTransformer"), QVariant::fromValue(server)),
              QStringLiteral("12ms"));
    EXPECT_EQ(registry.transform(QStringLiteral("ServerNameValueTransformer"), QVariant::fromValue(server)),
              QStringLiteral("Oslo"));
    EXPECT_EQ(registry.transform(QStringLiteral("VpnStateTextTransformer"), 4),
              QStringLiteral("Disconnecting"));
    EXPECT_EQ(registry.transform(QStringLiteral("VpnStateButtonTitleTransformer"), 4), QStringLiteral("Connect"));
    EXPECT_EQ(registry.transform(QStringLiteral("VpnStateImageTransformer"), 0).value<QImage>(),
              AssetCatalog::main().image(QStringLiteral("Connected")));
    EXPECT_EQ(registry.transform(QStringLiteral("SupportButtonEnableValueTransformer"), QStringLiteral(" ")),
              false);
    EXPECT_EQ(registry.transform(QStringLiteral("CountriesEmptyValueTransformer"), QVariantList()), true);
    EXPECT_EQ(registry.transform(QStringLiteral("CountriesNotEmptyValueTransformer"), QVariantList()), false);
    EXPECT_EQ(registry.transform(QStringLiteral("FavoriteImageValueTransformer"), true).value<QImage>(),
              AssetCatalog::main().image(QStringLiteral("LocationsFavoriteFilled")));
    EXPECT_FALSE(
        registry.transform(QStringLiteral("FlagIdImageValueTransformer"), QStringLiteral("XX")).isValid());
    EXPECT_EQ(registry.transform(QStringLiteral("TimeAgoValueTransformer"), clock.now().toLocalTime().date()),
              QStringLiteral("Today"));
    EXPECT_EQ(registry.transform(QStringLiteral("AddonDateTransformer"), QStringLiteral("x")), QString());
}

TEST(KitValueTransformersTest, UnknownNamesAndRemovedTransformersGiveNothing) {
    ValueTransformerRegistry registry;
    registry.setTransformer(QStringLiteral("Twice"), [](const QVariant& v) { return v.toInt() * 2; });
    EXPECT_EQ(registry.transform(QStringLiteral("Twice"), 21), 42);
    EXPECT_FALSE(registry.transform(QStringLiteral("Unknown"), 21).isValid());
    registry.setTransformer(QStringLiteral("Twice"), {});
    EXPECT_FALSE(registry.contains(QStringLiteral("Twice")));
    EXPECT_FALSE(registry.transformer(QStringLiteral("Twice")));
}
