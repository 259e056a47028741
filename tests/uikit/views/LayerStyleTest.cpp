#include "LayerStyle.h"
#include "WidgetPixels.h"

#include <QPainter>

#include <gtest/gtest.h>

TEST(LayerStyleTest, CornerRules) {
    constexpr int keep = -1;
    struct Case {
        CornerRule rule;
        bool top;
        bool bottom;
        int priorMask;
        qreal radius; // expected
        int mask;     // expected
    };
    const int all = LayerStyle::AllCorners;
    const int top = LayerStyle::TopCorners;
    const int bottom = LayerStyle::BottomCorners;
    const Case cases[] = {
        // Both edges: the plain view rounds only the top, the others all four.
        {CornerRule::TopWinsForBoth, true, true, all, 8, top},
        {CornerRule::AllForBoth, true, true, bottom, 8, all},
        {CornerRule::AllForBothOrNothing, true, true, top, 8, all},
        // One edge: the same for all.
        {CornerRule::TopWinsForBoth, true, false, all, 8, top},
        {CornerRule::AllForBoth, false, true, all, 8, bottom},
        {CornerRule::AllForBothOrNothing, false, true, all, 8, bottom},
        // Neither: the radius applies to the corners the mask already allows...
        {CornerRule::TopWinsForBoth, false, false, bottom, 8, keep},
        {CornerRule::AllForBoth, false, false, all, 8, keep},
        // ...except for the image view and the card, which set nothing.
        {CornerRule::AllForBothOrNothing, false, false, top, 3, keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rule) << " top " << c.top << " bottom " << c.bottom);
        LayerStyle style;
        style.cornerRadius = 3;
        style.cornerMask = c.priorMask;
        applyCornerRule(style, c.rule, 8, c.top, c.bottom);
        EXPECT_EQ(style.cornerRadius, c.radius);
        EXPECT_EQ(style.cornerMask, c.mask == keep ? c.priorMask : c.mask);
    }
}

TEST(LayerStyleTest, PaintsFillAndBorderInsideTheMaskedCorners) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    LayerStyle style;
    style.background = Qt::red;
    style.cornerRadius = 12;
    style.cornerMask = LayerStyle::TopCorners;
    style.borderWidth = 2;
    style.borderColor = Qt::blue;
    {
        QPainter painter(&image);
        style.paint(painter, QRectF(0, 0, 40, 40));
    }
    // Rounded top corners are clear, square bottom ones are drawn.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(39, 0)), 0);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(0, 39), Qt::blue));
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(39, 39), Qt::blue));
    // The border lies along the edge, the fill inside it.
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(20, 39), Qt::blue));
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(20, 20), Qt::red));
}

TEST(LayerStyleTest, ARadiusLargerThanTheRectangleIsCapped) {
    LayerStyle style;
    style.cornerRadius = 500;
    const QRectF rect(0, 0, 20, 10);
    EXPECT_EQ(style.shape(rect).boundingRect(), rect);
}
