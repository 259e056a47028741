#include "Theme.h"

#include <gtest/gtest.h>

TEST(ThemeTest, DarkWhenTheWindowTextIsLighterThanTheWindow) {
    struct Case {
        QColor window;
        QColor text;
        bool dark;
    };
    for (const Case& c : {Case{Qt::white, Qt::black, false}, Case{QColor(0x2B, 0x2B, 0x30), Qt::white, true},
                          Case{QColor(0xEE, 0xEE, 0xEE), QColor(0x33, 0x33, 0x33), false}}) {
        QPalette palette;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        EXPECT_EQ(Theme::isDark(palette), c.dark) << c.window.name().toStdString();
    }
}
