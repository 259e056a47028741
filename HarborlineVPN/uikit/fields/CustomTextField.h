#pragma once

#include "StyledLineEdit.h"

#include <functional>

// A text field with a grey caret that tells its owner when it gains and
// loses the keyboard focus: `onFocus` runs before the focus arrives,
// `onUnfocus` before it leaves. Both do nothing until replaced.
class CustomTextField : public StyledLineEdit {
    Q_OBJECT

public:
    static QColor focusCaretColor() { return QColor(157, 157, 157); }

    explicit CustomTextField(QWidget* parent = nullptr);

    std::function<void()> onFocus = [] {};
    std::function<void()> onUnfocus = [] {};

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
