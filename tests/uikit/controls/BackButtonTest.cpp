// The kit's back control: named by its title, drawn in the link colour of
// the palette it is shown with, and a plain button to click.
#include <BackButton.h>
#include <Screenshot.h>
#include <WidgetPixels.h>

#include <gtest/gtest.h>

namespace {

TEST(BackButtonTest, IsNamedByItsTitleAndDrawsInTheLinkColour) {
    for (const QColor link : {QColor(0x32, 0x30, 0xC4), QColor(0xB4, 0xB3, 0xFF)}) {
        SCOPED_TRACE(link.name().toStdString());
        BackButton back(QStringLiteral("Back"));
        QPalette palette = back.palette();
        palette.setColor(QPalette::Link, link);
        back.setPalette(palette);
        back.resize(back.sizeHint());
        EXPECT_EQ(back.text(), QStringLiteral("Back"));
        EXPECT_EQ(back.accessibleName(), QStringLiteral("Back"));
        EXPECT_GT(back.sizeHint().width(), back.fontMetrics().horizontalAdvance(QStringLiteral("Back")))
            << "no room for the chevron";

        const QImage drawn = WidgetPixels::render(back);
        // The chevron and the title, in the link colour and nothing else.
        EXPECT_GT(WidgetPixels::countOf(drawn, link, 24), 10);
        int other = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (pixel.alpha() > 200 && !WidgetPixels::near(QColor(pixel.red(), pixel.green(), pixel.blue()), link, 60))
                    ++other;
            }
        EXPECT_EQ(other, 0) << "a colour other than the link's";
        Screenshot::save(back, QStringLiteral("back-button-") + link.name().mid(1));
    }
}

TEST(BackButtonTest, ClicksLikeAnyButton) {
    BackButton back(QStringLiteral("Back"));
    int clicked = 0;
    QObject::connect(&back, &QPushButton::clicked, [&clicked] { ++clicked; });
    back.click();
    EXPECT_EQ(clicked, 1);
    back.setEnabled(false);
    back.click();
    EXPECT_EQ(clicked, 1);
}

} // namespace
