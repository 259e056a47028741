#include "PVTextField.h"

PVTextField::PVTextField(QWidget* parent) : StyledLineEdit(parent) {}

void PVTextField::setCursorColor(const QColor& color) {
    m_cursorColor = color;
    if (color.isValid())
        setCaretColor(color);
}
