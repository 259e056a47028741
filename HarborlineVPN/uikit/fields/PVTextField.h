#pragma once

#include "StyledLineEdit.h"

// A text field whose caret takes `cursorColor` (the text colour until one
// is set).
class PVTextField : public StyledLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor cursorColor READ cursorColor WRITE setCursorColor)

public:
    explicit PVTextField(QWidget* parent = nullptr);

    QColor cursorColor() const { return m_cursorColor; }
    // An invalid colour is stored and leaves the caret as it is.
    void setCursorColor(const QColor& color);

private:
    QColor m_cursorColor;
};
