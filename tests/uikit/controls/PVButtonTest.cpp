#include "PVButton.h"
#include "WidgetPixels.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

QImage solid(QColor color) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

void hover(QWidget& widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

void leave(QWidget& widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

struct HoverButton : testing::Test {
    HoverButton() {
        button.setNormalImage(normal);
        button.setHoverImage(hovered);
        button.setImage(normal);
    }
    const QImage normal = solid(Qt::blue);
    const QImage hovered = solid(Qt::red);
    PVButton button;
};

} // namespace

// The storyboard-style default (hoverable, never set) tracks nothing.
TEST_F(HoverButton, HoverSwapsImagesOnlyOnceHoverableHasBeenSet) {
    EXPECT_TRUE(button.hoverable());
    hover(button);
    EXPECT_EQ(button.image(), normal);

    button.setHoverable(true);
    hover(button);
    EXPECT_EQ(button.image(), hovered);
    leave(button);
    EXPECT_EQ(button.image(), normal);

    button.setHoverable(false);
    hover(button);
    EXPECT_EQ(button.image(), normal);
}

TEST_F(HoverButton, RevertOnClickPutsTheNormalImageBackBeforeTheActionRuns) {
    button.setHoverable(true);
    button.setRevertOnClick(true);
    hover(button);
    QImage seenByAction;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { seenByAction = button.image(); });
    button.click();
    EXPECT_EQ(seenByAction, normal);

    button.setRevertOnClick(false);
    hover(button);
    button.click();
    EXPECT_EQ(seenByAction, hovered);
}

TEST(PVButtonTest, PointingHandCursor) {
    PVButton button;
    button.setPointingHandCursor(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    button.setPointingHandCursor(false);
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

TEST(PVButtonTest, DrawsItsFillTitleColourAndStates) {
    PVButton button(QStringLiteral("Renew now"));
    button.resize(120, 32);
    button.setBackgroundColor(Qt::blue);
    button.setCornerRadius(8);
    button.setTitleColor(Qt::yellow);
    QImage image = WidgetPixels::render(button);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded";
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(4, 16), Qt::blue));
    EXPECT_GT(WidgetPixels::countOf(image, Qt::yellow, 40), 0) << "title in its colour";
    EXPECT_EQ(button.text(), QStringLiteral("Renew now"));

    button.setDown(true);
    EXPECT_NEAR(qAlpha(WidgetPixels::render(button).pixel(4, 16)), 191, 2) << "pressed: dimmed";
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_NEAR(qAlpha(WidgetPixels::render(button).pixel(4, 16)), 128, 2) << "disabled: faded";
}
