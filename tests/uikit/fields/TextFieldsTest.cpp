#include "CustomTextField.h"
#include "PVTextField.h"
#include "Screenshot.h"
#include "WidgetPixels.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Two fields in an active window, so that they can take the focus.
struct FieldWindow : testing::Test {
    FieldWindow() {
        auto* layout = new QVBoxLayout(&window);
        pv = new PVTextField;
        custom = new CustomTextField;
        pv->setText(QStringLiteral("pv"));
        custom->setText(QStringLiteral("custom"));
        layout->addWidget(pv);
        layout->addWidget(custom);
        auto* elsewhere = new QWidget;
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(elsewhere);
        window.resize(240, 110);
        window.show();
        QApplication::setActiveWindow(&window);
        // The window gives its first field the focus; start from neither.
        focus(elsewhere);
    }
    void focus(QWidget* field) {
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Columns holding a caret-high run of the colour (text never does).
    int caretColumns(QWidget* field, const QColor& color) {
        const QImage image = WidgetPixels::render(*field);
        int columns = 0;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            int longest = 0;
            for (int y = 0; y < image.height(); ++y) {
                run = WidgetPixels::near(image.pixelColor(x, y), color, 2) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            columns += longest >= 8 ? 1 : 0;
        }
        return columns;
    }
    QWidget window;
    PVTextField* pv = nullptr;
    CustomTextField* custom = nullptr;
};

const QColor caretGreen(0, 255, 0);

} // namespace

TEST_F(FieldWindow, TheCaretTakesTheCursorColourWhileTheFieldHasTheFocus) {
    pv->setCursorColor(caretGreen);
    EXPECT_EQ(caretColumns(pv, caretGreen), 0) << "no caret without the focus";
    focus(pv);
    ASSERT_TRUE(pv->hasFocus());
    EXPECT_EQ(caretColumns(pv, caretGreen), 1) << "a caret line in the cursor colour";
    Screenshot::save(*pv, QStringLiteral("uikit-text-field-focused"));

    pv->setCursorColor(QColor());
    EXPECT_EQ(pv->cursorColor(), QColor());
    EXPECT_EQ(caretColumns(pv, caretGreen), 1) << "an unset colour leaves the caret as it is";
}

TEST_F(FieldWindow, WithoutACursorColourTheCaretIsThePlatformsOwn) {
    focus(pv);
    EXPECT_EQ(caretColumns(pv, caretGreen), 0);
    EXPECT_FALSE(pv->caretColor().isValid());
}

TEST_F(FieldWindow, TheCustomFieldRunsItsHooksAndShowsAGreyCaretWhateverOthersChose) {
    int focused = 0;
    int unfocused = 0;
    custom->onFocus = [&] { ++focused; };
    custom->onUnfocus = [&] { ++unfocused; };
    pv->setCursorColor(caretGreen);
    focus(pv);

    focus(custom);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(unfocused, 0);
    EXPECT_EQ(caretColumns(custom, CustomTextField::focusCaretColor()), 1);
    EXPECT_EQ(caretColumns(custom, caretGreen), 0);

    focus(pv);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(unfocused, 1);
    EXPECT_EQ(caretColumns(custom, CustomTextField::focusCaretColor()), 0);
}

TEST_F(FieldWindow, ThePlaceholderTakesItsColour) {
    pv->clear();
    pv->setPlaceholderText(QStringLiteral("Email address"));
    const QColor magenta(255, 0, 255);
    EXPECT_EQ(WidgetPixels::countOf(WidgetPixels::render(*pv), magenta, 60), 0);
    pv->setPlaceholderTextColor(magenta);
    EXPECT_EQ(pv->placeholderTextColor(), magenta);
    EXPECT_GT(WidgetPixels::countOf(WidgetPixels::render(*pv), magenta, 60), 0);
}
