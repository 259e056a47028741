// Return and Enter press what a click presses: without modifiers (the
// keypad's aside), once per press however long the key is held.
#include <ReturnKey.h>

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using Effect = ReturnKey::Effect;

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    Effect effect;
};

TEST(ReturnKeyTest, PressesOncePerPressWithoutModifiers) {
    const KeyCase cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, false, Effect::Press},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, false, Effect::Press},
        {"Enter", Qt::Key_Enter, Qt::NoModifier, false, Effect::Press},
        {"Return held", Qt::Key_Return, Qt::NoModifier, true, Effect::Swallow},
        {"Enter on the keypad held", Qt::Key_Enter, Qt::KeypadModifier, true, Effect::Swallow},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, Effect::None},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false, Effect::None},
        {"Alt+Enter on the keypad", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false, Effect::None},
        {"Space (the button's own)", Qt::Key_Space, Qt::NoModifier, false, Effect::None},
        {"a letter", Qt::Key_R, Qt::NoModifier, false, Effect::None},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReturnKey::of(c.key, c.modifiers, c.autoRepeat), c.effect);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        EXPECT_EQ(ReturnKey::of(event), c.effect);
    }
}

} // namespace
