// The product's mark: drawn from its one source image at any size, and its
// state variants are the same shape in another colour.
#include <AssetCatalog.h>
#include <BrandMark.h>
#include <WidgetPixels.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(BrandMarkTest, DrawsTheSourceImageAtTheSizeAskedFor) {
    EXPECT_TRUE(QFile::exists(BrandMark::sourcePath()));
    for (const int size : {16, 32, 96}) {
        SCOPED_TRACE(size);
        const QImage mark = BrandMark::image(size, 2.0);
        ASSERT_EQ(mark.size(), QSize(size * 2, size * 2));
        EXPECT_EQ(mark.devicePixelRatio(), 2.0);
        // The shield's own colour fills its middle column below the waves.
        EXPECT_TRUE(WidgetPixels::near(mark.pixelColor(size, mark.height() * 20 / 24), BrandMark::shieldColor(), 12));
    }
    EXPECT_TRUE(BrandMark::image(0).isNull());
}

TEST(BrandMarkTest, AStateIsTheSameShapeInItsColour) {
    const QImage mark = BrandMark::image(32, 1.0);
    const QColor green(0x1F, 0x9D, 0x5C);
    const QImage state = BrandMark::image(32, 1.0, green);
    EXPECT_TRUE(WidgetPixels::sameShape(mark, state));
    EXPECT_TRUE(WidgetPixels::near(state.pixelColor(16, 27), green, 12));
    EXPECT_EQ(WidgetPixels::countOf(state, BrandMark::shieldColor(), 4), 0) << "the brand colour is left";
}

TEST(BrandMarkTest, TheCataloguesLogosAreTheMark) {
    // The window's and the splash's names in the catalogue draw the mark.
    for (const char* name : {"Logo_doc", "SplashLogo"}) {
        SCOPED_TRACE(name);
        const QImage logo = AssetCatalog::main().image(QString::fromLatin1(name));
        ASSERT_FALSE(logo.isNull());
        EXPECT_TRUE(AssetCatalog::main().hasImage(QString::fromLatin1(name)));
        const int side = int(logo.width() / logo.devicePixelRatio());
        EXPECT_EQ(logo, BrandMark::image(side, logo.devicePixelRatio()));
    }
}

} // namespace
