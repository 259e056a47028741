#include "ImageValueTransformers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage imageOf(const QVariant& value) {
    return value.value<QImage>();
}

// A catalogue over a folder holding only the given images, each a 1x1
// image of its own colour so that the tests can tell them apart.
struct FolderCatalog {
    QTemporaryDir dir;
    AssetCatalog catalog{QString(), {}};

    explicit FolderCatalog(const QStringList& names) {
        int shade = 10;
        for (const QString& name : names) {
            QImage image(1, 1, QImage::Format_ARGB32);
            image.fill(QColor(shade, 0, 0));
            shade += 10;
            image.save(dir.path() + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        catalog = AssetCatalog(dir.path(), {});
    }
};

} // namespace

TEST(ImageValueTransformersTest, FlagIdsAreLookedUpInLowerCase) {
    FolderCatalog flags({QStringLiteral("de"), QStringLiteral("us")});
    EXPECT_EQ(imageOf(ImageValueTransformers::flagImage(QStringLiteral("DE"), flags.catalog)),
              flags.catalog.image(QStringLiteral("de")));
    EXPECT_EQ(imageOf(ImageValueTransformers::flagImage(QStringLiteral("us"), flags.catalog)),
              flags.catalog.image(QStringLiteral("us")));
    EXPECT_FALSE(ImageValueTransformers::flagImage(QStringLiteral("FR"), flags.catalog).isValid());
    EXPECT_FALSE(ImageValueTransformers::flagImage(QVariant(), flags.catalog).isValid());
    EXPECT_FALSE(ImageValueTransformers::flagImage(49, flags.catalog).isValid());
}

TEST(ImageValueTransformersTest, FavoriteImage) {
    const AssetCatalog& catalog = AssetCatalog::main();
    const QImage filled = catalog.image(QStringLiteral("LocationsFavoriteFilled"));
    const QImage unfilled = catalog.image(QStringLiteral("LocationsFavoriteUnfilled"));
    ASSERT_NE(filled, unfilled);
    EXPECT_EQ(imageOf(ImageValueTransformers::favoriteImage(true)), filled);
    EXPECT_EQ(imageOf(ImageValueTransformers::favoriteImage(false)), unfilled);
    EXPECT_EQ(imageOf(ImageValueTransformers::favoriteImage(QVariant())), unfilled);
    EXPECT_EQ(imageOf(ImageValueTransformers::favoriteImage(QStringLiteral("true"))), unfilled);
    EXPECT_FALSE(ImageValueTransformers::favoriteImage(true, AssetCatalog(QString(), {})).isValid());
}

TEST(ImageValueTransformersTest, NotificationTypeImage) {
    struct Case {
        QVariant type;
        const char* image;
    };
    const Case cases[] = {
        {QStringLiteral("accounts"), "NotificationAccounts"},
        {QStringLiteral("billing"), "NotificationBilling"},
        {QStringLiteral("marketing"), "NotificationMarketing"},
        {QStringLiteral("feedback"), "NotificationFeedback"},
        {QStringLiteral("app"), "NotificationApp"},
        {QStringLiteral("on_boarding"), "NotificationOnBoarding"},
        {QStringLiteral("Accounts"), "NotificationDefault"},
        {QStringLiteral("promo"), "NotificationDefault"},
        {QVariant(), "NotificationDefault"},
        {QVariant(3), "NotificationDefault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(ImageValueTransformers::notificationTypeImageName(c.type), QLatin1String(c.image));
        EXPECT_EQ(imageOf(ImageValueTransformers::notificationTypeImage(c.type)),
                  AssetCatalog::main().image(QLatin1String(c.image)));
    }
}

TEST(ImageValueTransformersTest, AMissingNotificationIconFallsBackToTheDefaultThenToNothing) {
    FolderCatalog onlyDefault({QStringLiteral("NotificationDefault")});
    EXPECT_EQ(imageOf(ImageValueTransformers::notificationTypeImage(QStringLiteral("billing"),
                                                                    onlyDefault.catalog)),
              onlyDefault.catalog.image(QStringLiteral("NotificationDefault")));

    FolderCatalog none({});
    EXPECT_FALSE(
        ImageValueTransformers::notificationTypeImage(QStringLiteral("billing"), none.catalog).isValid());
}
