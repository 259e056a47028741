#include "SupportButton.h"
#include "WidgetPixels.h"

#include <gtest/gtest.h>

TEST(SupportButtonTest, StartsWithTheDeselectedColourWhenGivenElseClear) {
    SupportButton plain;
    EXPECT_EQ(plain.currentColor(), QColor(Qt::transparent));
    SupportButton given(nullptr, Qt::lightGray);
    EXPECT_EQ(given.currentColor(), QColor(Qt::lightGray));
}

TEST(SupportButtonTest, ThePaneDrivesFillAndBorder) {
    SupportButton button(QStringLiteral("IKEv2"));
    button.resize(100, 40);
    button.setSelectedColor(Qt::blue);
    button.setDeselectedColor(Qt::white);
    EXPECT_EQ(WidgetPixels::countOf(WidgetPixels::render(button), Qt::blue), 0) << "the pane chooses";

    button.setCurrentColor(button.selectedColor());
    button.applyBorder();
    EXPECT_EQ(button.borderWidth(), 1.0);
    QImage image = WidgetPixels::render(button);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(4, 20), Qt::blue));
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(50, 0), SupportButton::borderColor()));

    button.setCurrentColor(button.deselectedColor());
    button.removeBorder();
    image = WidgetPixels::render(button);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(50, 0), Qt::white));
}

TEST(SupportButtonTest, RoundCornersApplyTheStoredRound) {
    SupportButton button;
    button.setRound(6);
    EXPECT_EQ(button.cornerRadius(), 0) << "stored only";
    button.setRoundCorners(true);
    EXPECT_EQ(button.cornerRadius(), 6);
    button.setRound(9);
    button.setRoundCorners(false);
    EXPECT_EQ(button.cornerRadius(), 6);
}
