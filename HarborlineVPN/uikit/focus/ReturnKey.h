#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;

// What Return and Enter do to a focused control that a click presses (a
// button, a location line, a list's row): with no modifier but the keypad's
// they press it, as Space presses a button; the repeats of a held key press
// nothing more and go no further. Any other key is not theirs.
class ReturnKey {
public:
    enum class Effect {
        None,    // not a press: the control handles the key as usual
        Press,   // press the control
        Swallow, // a held key's repeat: nothing happens
    };

    static Effect of(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    static Effect of(const QKeyEvent& event);
};
