#include "ReturnKey.h"

#include <QKeyEvent>

ReturnKey::Effect ReturnKey::of(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return Effect::None;
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Effect::None;
    return autoRepeat ? Effect::Swallow : Effect::Press;
}

ReturnKey::Effect ReturnKey::of(const QKeyEvent& event) {
    return of(event.key(), event.modifiers(), event.isAutoRepeat());
}
