#include "CustomBoxView2.h"
#include "WidgetPixels.h"

#include <QGraphicsDropShadowEffect>

#include <gtest/gtest.h>

namespace {

const NamedColor bottom{QColor(10, 200, 10), QColor(40, 40, 40)};

AssetCatalog withBottomColor() {
    return AssetCatalog(QString(), {{QStringLiteral("BottomColor"), bottom}});
}

QPalette palette(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    p.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    return p;
}

} // namespace

TEST(CustomBoxView2Test, FillsWithTheCataloguesBottomColourForTheAppearance) {
    CustomBoxView2 box(nullptr, withBottomColor());
    box.resize(60, 60);
    box.setPalette(palette(false));
    EXPECT_EQ(box.layerStyle().background, bottom.light);
    QImage image = WidgetPixels::render(box);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(30, 30), bottom.light));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "radius 12 on every corner at first";
    EXPECT_EQ(box.layerStyle().cornerRadius, CustomBoxView2::CornerRadius);

    box.setPalette(palette(true));
    EXPECT_TRUE(WidgetPixels::near(WidgetPixels::render(box).pixelColor(30, 30), bottom.dark));
}

TEST(CustomBoxView2Test, WithoutTheCatalogueColourItHasNoFillWhateverItsOwnColour) {
    CustomBoxView2 box(nullptr, AssetCatalog(QString(), {}));
    box.resize(30, 30);
    box.setBackgroundColor(Qt::red);
    EXPECT_EQ(WidgetPixels::paintedCount(WidgetPixels::render(box)), 0);
}

TEST(CustomBoxView2Test, CornerFlagsAndBackgroundImage) {
    CustomBoxView2 box(nullptr, withBottomColor());
    box.resize(40, 40);
    box.setBottomCorners(false);
    EXPECT_EQ(box.layerStyle().cornerMask, LayerStyle::TopCorners);
    box.setTopCorners(false);
    EXPECT_EQ(box.layerStyle().cornerMask, LayerStyle::TopCorners) << "neither: nothing set";

    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    box.setBackgroundImagee(picture);
    const QImage image = WidgetPixels::render(box);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(20, 20), Qt::blue)) << "stretched over the card";
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(39, 39), Qt::blue)) << "square bottom corner";
}

TEST(CustomBoxView2Test, TheShadowFlagAddsASoftShadowThatStays) {
    CustomBoxView2 box(nullptr, withBottomColor());
    box.setIsAddShadow(true);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(box.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 20);
    EXPECT_EQ(shadow->offset(), QPointF(0, 0));
    EXPECT_NEAR(shadow->color().alphaF(), 0.08, 0.005);
    box.setIsAddShadow(false);
    EXPECT_EQ(box.graphicsEffect(), shadow);
}
