#include "CustomTextField.h"

CustomTextField::CustomTextField(QWidget* parent) : StyledLineEdit(parent) {}

void CustomTextField::focusInEvent(QFocusEvent* event) {
    if (onFocus)
        onFocus();
    setCaretColor(focusCaretColor());
    StyledLineEdit::focusInEvent(event);
}

void CustomTextField::focusOutEvent(QFocusEvent* event) {
    if (onUnfocus)
        onUnfocus();
    StyledLineEdit::focusOutEvent(event);
}
