#include "CustomImageView.h"
#include "WidgetPixels.h"

#include <QGraphicsDropShadowEffect>

#include <gtest/gtest.h>

namespace {

QImage solid(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(CustomImageViewTest, DrawsItsImageScaledDownAndCentred) {
    CustomImageView view;
    view.resize(40, 20);
    view.setImage(solid(80, 80, Qt::red));
    const QImage image = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(20, 10), Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(2, 10)), 0) << "kept square: 20 wide in the middle";
    EXPECT_EQ(WidgetPixels::countOf(image, Qt::red), 20 * 20);

    CustomImageView small;
    small.resize(40, 40);
    small.setImage(solid(10, 10, Qt::red));
    EXPECT_EQ(WidgetPixels::countOf(WidgetPixels::render(small), Qt::red), 100) << "never scaled up";
}

TEST(CustomImageViewTest, WithoutCornerFlagsTheRadiusIsNeverApplied) {
    CustomImageView view;
    view.resize(40, 40);
    view.setImage(solid(40, 40, Qt::red));
    view.setCornerRadius(15);
    EXPECT_EQ(view.layerStyle().cornerRadius, 0);
    EXPECT_TRUE(WidgetPixels::near(WidgetPixels::render(view).pixelColor(0, 0), Qt::red));

    view.setTopCorners(true);
    view.setBottomCorners(true);
    EXPECT_EQ(view.layerStyle().cornerRadius, 15);
    EXPECT_EQ(view.layerStyle().cornerMask, LayerStyle::AllCorners);
    const QImage rounded = WidgetPixels::render(view);
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(39, 39)), 0);
    EXPECT_TRUE(WidgetPixels::near(rounded.pixelColor(20, 20), Qt::red));
}

TEST(CustomImageViewTest, AlphaBorderAndShadow) {
    CustomImageView view;
    view.resize(20, 20);
    view.setImage(solid(20, 20, Qt::red));
    view.setAlphaVal(0.5);
    EXPECT_NEAR(qAlpha(WidgetPixels::render(view).pixel(10, 10)), 128, 2);

    view.setAlphaVal(1.0);
    view.setBorderWidth(2);
    EXPECT_TRUE(WidgetPixels::near(WidgetPixels::render(view).pixelColor(10, 0), Qt::black))
        << "border is black";

    view.setShadowRadius(4);
    EXPECT_EQ(view.graphicsEffect(), nullptr);
    view.setShouldAddShadow(true);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(view.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 4);
    view.setShouldAddShadow(false);
    EXPECT_EQ(view.graphicsEffect(), shadow);
}
