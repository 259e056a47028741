#include "CustomBoxView.h"
#include "CustomGradientView.h"
#include "CustomStackView.h"
#include "CustomView.h"
#include "Screenshot.h"
#include "WidgetPixels.h"

#include <QGraphicsDropShadowEffect>

#include <gtest/gtest.h>

namespace {

QGraphicsDropShadowEffect* shadowOf(QWidget& widget) {
    return qobject_cast<QGraphicsDropShadowEffect*>(widget.graphicsEffect());
}

} // namespace

TEST(CustomViewTest, BothCornerFlagsRoundOnlyTheTopEdge) {
    CustomView view;
    view.resize(60, 40);
    view.setBackgroundColor(Qt::green);
    view.setCornerRadius(12);
    view.setTopCorners(true);
    view.setBottomCorners(true);
    EXPECT_EQ(view.layerStyle().cornerMask, LayerStyle::TopCorners);

    const QImage image = WidgetPixels::render(view);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(0, 39), Qt::green));
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(30, 20), Qt::green));
}

TEST(CustomViewTest, WithNeitherFlagTheRadiusRoundsTheCornersTheMaskAllows) {
    CustomView fresh;
    fresh.setCornerRadius(6);
    EXPECT_EQ(fresh.layerStyle().cornerRadius, 6);
    EXPECT_EQ(fresh.layerStyle().cornerMask, LayerStyle::AllCorners);

    CustomView wasBottom;
    wasBottom.setBottomCorners(true);
    wasBottom.setBottomCorners(false);
    wasBottom.setCornerRadius(9);
    EXPECT_EQ(wasBottom.layerStyle().cornerRadius, 9);
    EXPECT_EQ(wasBottom.layerStyle().cornerMask, LayerStyle::BottomCorners);
}

TEST(CustomViewTest, BorderFollowsItsProperties) {
    CustomView view;
    view.resize(30, 30);
    EXPECT_EQ(WidgetPixels::paintedCount(WidgetPixels::render(view)), 0) << "no fill, clear border";
    view.setBorderWidth(2);
    view.setBorderColor(Qt::blue);
    const QImage image = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(15, 0), Qt::blue));
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
}

TEST(CustomViewTest, TheShadowComesWithTheFlagAndStaysWhenTheFlagIsCleared) {
    CustomView view;
    view.setShadowRadius(7);
    EXPECT_EQ(shadowOf(view), nullptr) << "shadow properties alone add nothing";

    view.setShouldAddShadow(true);
    auto* shadow = shadowOf(view);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 7);
    EXPECT_EQ(shadow->color(), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f));

    view.setShadowOffset(QSizeF(0, 3));
    view.setShadowColor(Qt::black);
    shadow = shadowOf(view);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->offset(), QPointF(0, 3));
    EXPECT_EQ(shadow->color(), QColor(Qt::black));

    view.setShouldAddShadow(false);
    EXPECT_EQ(shadowOf(view), shadow);
    view.setShadowRadius(1);
    EXPECT_EQ(shadowOf(view)->blurRadius(), 7) << "not followed while the flag is off";
}

TEST(CustomStackViewTest, BothCornerFlagsRoundEveryCorner) {
    CustomStackView view;
    view.resize(40, 40);
    view.setBackgroundColor(Qt::green);
    view.setCornerRadius(10);
    view.setTopCorners(true);
    view.setBottomCorners(true);
    view.setLeftCorners(true);
    EXPECT_EQ(view.layerStyle().cornerMask, LayerStyle::AllCorners);
    const QImage image = WidgetPixels::render(view);
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
    view.setTopCorners(false);
    EXPECT_EQ(view.layerStyle().cornerMask, LayerStyle::BottomCorners);
}

TEST(CustomGradientViewTest, DrawsTheBrandPanelOrASquareSolidFill) {
    CustomGradientView view;
    view.resize(50, 30);
    view.setCornerRadius(10);
    QImage image = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(25, 15), CustomGradientView::brandColor(), 2));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "clipped to the radius";

    // Laid out again at another size: still one panel filling it.
    view.resize(80, 40);
    image = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(70, 20), CustomGradientView::brandColor(), 2));

    view.setIsSolidColor(true);
    view.setBgColor(Qt::blue);
    image = WidgetPixels::render(view);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(0, 0), Qt::blue)) << "no radius when solid";
}

TEST(CustomBoxViewTest, TheShadowFlagDrawsAThinGreyBorderThatStays) {
    CustomBoxView box;
    box.resize(30, 30);
    EXPECT_EQ(WidgetPixels::paintedCount(WidgetPixels::render(box)), 0);
    box.setIsAddShadow(true);
    EXPECT_EQ(box.layerStyle().borderWidth, 0.5);
    EXPECT_EQ(box.layerStyle().borderColor, QColor(Qt::darkGray));
    EXPECT_GT(WidgetPixels::paintedCount(WidgetPixels::render(box)), 0);
    box.setIsAddShadow(false);
    EXPECT_EQ(box.layerStyle().borderWidth, 0.5);
}
