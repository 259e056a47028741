#include "SpaceTextView.h"
#include "WidgetPixels.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(SpaceTextViewTest, LinesFollowTheFixedRhythm) {
    SpaceTextView view;
    QFont font = view.font();
    font.setPixelSize(12);
    view.setFont(font);
    view.setText(QStringLiteral("Choose a protocol that works best on your network and keep it"));
    EXPECT_EQ(view.spaceBetweenLines(), 15.0);

    for (qreal space : {15.0, 24.0, 6.0}) {
        SCOPED_TRACE(space);
        view.setSpaceBetweenLines(space);
        const QList<qreal> tops = view.lineTops(120);
        ASSERT_GE(tops.size(), 3);
        const qreal lineHeight = std::min(QFontMetricsF(font).height(), space);
        for (int i = 1; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], lineHeight + space, 0.1);
        EXPECT_NEAR(view.heightForWidth(120), std::ceil(tops.last() + lineHeight), 1.0);
    }
}

TEST(SpaceTextViewTest, DrawsPlainTextInItsColour) {
    SpaceTextView view;
    view.setText(QStringLiteral("<b>Not bold</b>\nSecond line"));
    QPalette palette = view.palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    view.setPalette(palette);
    view.resize(200, view.heightForWidth(200));
    EXPECT_EQ(view.lineTops(200).size(), 2);
    EXPECT_GT(WidgetPixels::countOf(WidgetPixels::render(view), Qt::red, 60), 0);

    SpaceTextView empty;
    empty.resize(100, 20);
    EXPECT_EQ(WidgetPixels::paintedCount(WidgetPixels::render(empty)), 0);
}
