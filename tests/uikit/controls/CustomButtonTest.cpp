#include "CustomButton.h"
#include "WidgetPixels.h"

#include <gtest/gtest.h>

TEST(CustomButtonTest, RoundCornersUseATenthOfTheHeightAtThatMoment) {
    CustomButton button(QStringLiteral("Connect"));
    button.resize(200, 50);
    button.setRoundCorners(true);
    EXPECT_EQ(button.cornerRadius(), 5);
    button.resize(200, 100);
    EXPECT_EQ(button.cornerRadius(), 5);
    button.setRoundCorners(false);
    EXPECT_EQ(button.cornerRadius(), 5) << "clearing changes nothing";
}

TEST(CustomButtonTest, FillsWithItsColourAndThenTheGradient) {
    CustomButton button;
    button.resize(100, 30);
    button.setBackgroundColor(Qt::green);
    QImage image = WidgetPixels::render(button);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(50, 15), Qt::green));

    button.setEnableGradient(true);
    image = WidgetPixels::render(button);
    // Deep blue up to 40 % of the width, then lighter towards the right.
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(10, 15), CustomButton::gradientStartColor(), 3));
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(39, 15), CustomButton::gradientStartColor(), 3));
    const QColor right = image.pixelColor(99, 15);
    EXPECT_GT(right.green(), CustomButton::gradientStartColor().green() + 30);
    EXPECT_LT(right.green(), CustomButton::gradientEndColor().green());

    button.setEnableGradient(false);
    button.setEnableGradient(true);
    EXPECT_TRUE(button.drawsGradient());
    EXPECT_EQ(WidgetPixels::render(button), image) << "setting it again draws the same";
    button.setEnableGradient(false);
    EXPECT_TRUE(button.drawsGradient());
}
