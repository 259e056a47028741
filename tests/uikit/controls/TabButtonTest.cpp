#include "TabButton.h"
#include "CountBadge.h"
#include "WidgetPixels.h"

#include <AssetCatalog.h>

#include <gtest/gtest.h>

namespace {

QImage solidImage(QColor color) {
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

struct Tab : testing::Test {
    Tab() {
        tab.resize(160, 36);
        tab.setTitleColor(Qt::gray);
        tab.setBackgroundColor(Qt::white);
        tab.setSelectedTitleColor(Qt::black);
        tab.setSelectedBackgroundColor(Qt::cyan);
        tab.setLeadingImage(plain);
        tab.setSelectedLeadingImage(bold);
    }
    const QImage plain = solidImage(Qt::gray);
    const QImage bold = solidImage(Qt::black);
    TabButton tab{QStringLiteral("Locations")};
};

} // namespace

TEST_F(Tab, SelectionSwitchesFontColoursAndImage) {
    tab.setSelected(true);
    EXPECT_EQ(tab.font().pixelSize(), 12);
    EXPECT_EQ(tab.font().weight(), QFont::Medium);
    EXPECT_EQ(tab.shownTitleColor(), QColor(Qt::black));
    EXPECT_EQ(tab.shownBackgroundColor(), QColor(Qt::cyan));
    EXPECT_EQ(tab.shownImage(), bold);
    EXPECT_TRUE(WidgetPixels::near(WidgetPixels::render(tab).pixelColor(1, 1), Qt::cyan));

    tab.setSelected(false);
    EXPECT_EQ(tab.font().weight(), QFont::Normal);
    EXPECT_EQ(tab.shownTitleColor(), QColor(Qt::gray));
    EXPECT_EQ(tab.shownBackgroundColor(), QColor(Qt::white));
    EXPECT_EQ(tab.shownImage(), plain);
}

TEST_F(Tab, ColoursShowAtTheNextSelectionChangeImagesAtOnceWhenTheyBelong) {
    tab.setSelected(true);
    tab.setSelectedTitleColor(Qt::red);
    EXPECT_EQ(tab.shownTitleColor(), QColor(Qt::black));

    const QImage later = solidImage(Qt::blue);
    tab.setLeadingImage(later);
    EXPECT_EQ(tab.shownImage(), bold) << "the unselected image waits";
    tab.setSelectedLeadingImage(later);
    EXPECT_EQ(tab.shownImage(), later);

    tab.setSelected(true);
    EXPECT_EQ(tab.shownTitleColor(), QColor(Qt::red));
}

TEST_F(Tab, TheCountBadgeComesAndGoesWithTheCount) {
    EXPECT_EQ(tab.countBadge(), nullptr);
    tab.setCount(5);
    CountBadge* badge = tab.countBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->label()->text(), QStringLiteral("5"));
    EXPECT_EQ(badge->geometry(), QRect(160 - 10 - 22, (36 - 22) / 2, 22, 22));

    tab.setCount(120);
    EXPECT_EQ(tab.countBadge(), badge) << "only the text changes";
    EXPECT_EQ(badge->label()->text(), QStringLiteral("120"));
    const QImage image = WidgetPixels::render(tab);
    EXPECT_TRUE(WidgetPixels::near(image.pixelColor(160 - 10 - 11, 18 - 9),
                                   AssetCatalog::main().color(QStringLiteral("CountBadgeFill"))));

    // Hidden widgets get their resize when drawn.
    tab.resize(200, 40);
    WidgetPixels::render(tab);
    EXPECT_EQ(badge->geometry(), QRect(200 - 10 - 22, (40 - 22) / 2, 22, 22));

    tab.setCount(0);
    EXPECT_EQ(tab.countBadge(), nullptr);
    tab.setCount(-3);
    EXPECT_EQ(tab.countBadge(), nullptr);
    tab.setCount(1);
    EXPECT_NE(tab.countBadge(), nullptr);
}

// The digits are white on the red disc, whatever colour the button's own
// title has.
TEST_F(Tab, TheBadgeDigitsAreWhiteInsideTheButton) {
    QPalette dark = tab.palette();
    dark.setColor(QPalette::ButtonText, Qt::black);
    tab.setPalette(dark);
    tab.setCount(8);
    const QImage image = WidgetPixels::render(*tab.countBadge());
    EXPECT_GT(WidgetPixels::countOf(image, Qt::white, 40), 0);
    EXPECT_EQ(WidgetPixels::countOf(image, Qt::black, 40), 0);
}
