#include "AssetCatalog.h"

#include <gtest/gtest.h>

TEST(AssetCatalogTest, TheApplicationCatalogueHoldsTheImagesAndColoursTheKitDraws) {
    const AssetCatalog& catalog = AssetCatalog::main();
    for (const char* name :
         {"Connected", "Connecting", "Disconnected", "LocationsFavoriteFilled", "LocationsFavoriteUnfilled",
          "NotificationAccounts", "NotificationBilling", "NotificationMarketing", "NotificationFeedback",
          "NotificationApp", "NotificationOnBoarding", "NotificationDefault", "ExpireDot", "DisableDot",
          "BlackMark"}) {
        SCOPED_TRACE(name);
        const QImage image = catalog.image(QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(catalog.hasImage(QString::fromLatin1(name)));
    }
    for (const char* name : {"BottomColor", "TabText"}) {
        SCOPED_TRACE(name);
        const QColor light = catalog.color(QString::fromLatin1(name), false);
        const QColor dark = catalog.color(QString::fromLatin1(name), true);
        ASSERT_TRUE(light.isValid());
        ASSERT_TRUE(dark.isValid());
        EXPECT_NE(light, dark);
    }
}

TEST(AssetCatalogTest, AnUnknownNameDrawsNothing) {
    const AssetCatalog& catalog = AssetCatalog::main();
    EXPECT_TRUE(catalog.image(QStringLiteral("NoSuchImage")).isNull());
    EXPECT_FALSE(catalog.hasImage(QStringLiteral("NoSuchImage")));
    EXPECT_FALSE(catalog.color(QStringLiteral("NoSuchColor"), false).isValid());
}

// Image names come from data (a flag id): they must not reach outside the
// image folder.
TEST(AssetCatalogTest, NamesThatAreNotPlainFileNamesNameNothing) {
    const AssetCatalog catalog(QStringLiteral(":/uikit/images"), {});
    for (const char* name :
         {"", "../colors", "./Connected", "images/Connected", "..\\Connected", ".hidden"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(catalog.image(QString::fromLatin1(name)).isNull());
        EXPECT_FALSE(catalog.hasImage(QString::fromLatin1(name)));
    }
}

TEST(AssetCatalogTest, ParsesColoursAndSkipsEntriesWithoutBothVariants) {
    const auto colors = AssetCatalog::parseColors(R"({
        "Plain": {"light": "#102030", "dark": "#405060"},
        "WithAlpha": {"light": "#80FF0000", "dark": "#FF00FF00"},
        "NoDark": {"light": "#FFFFFF"},
        "NotAColour": {"light": "sky", "dark": "#000000"},
        "NotAnObject": "#FFFFFF"
    })");
    ASSERT_EQ(colors.size(), 2);
    EXPECT_EQ(colors.value(QStringLiteral("Plain")),
              (NamedColor{QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60)}));
    EXPECT_EQ(colors.value(QStringLiteral("WithAlpha")).light, QColor(255, 0, 0, 0x80));

    const AssetCatalog catalog(QString(), colors);
    EXPECT_EQ(catalog.color(QStringLiteral("Plain"), true), QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(AssetCatalog::parseColors("not json").isEmpty());
}
