#include "CustomSearchField.h"

#include <L10n.h>

CustomSearchField::CustomSearchField(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(L10n::text("Search"));
    setClearButtonEnabled(true);
}

void CustomSearchField::focusInEvent(QFocusEvent* event) {
    if (onFocus)
        onFocus();
    QLineEdit::focusInEvent(event);
}

void CustomSearchField::focusOutEvent(QFocusEvent* event) {
    if (onUnfocus)
        onUnfocus();
    QLineEdit::focusOutEvent(event);
}
