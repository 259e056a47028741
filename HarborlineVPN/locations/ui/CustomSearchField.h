#pragma once

#include <QLineEdit>

#include <functional>

// The search field of the location lists: runs `onFocus` when it gains the
// keyboard focus and `onUnfocus` when it loses it (both do nothing until
// set), shows the localised "Search" as its placeholder and offers a clear
// button.
class CustomSearchField : public QLineEdit {
    Q_OBJECT

public:
    explicit CustomSearchField(QWidget* parent = nullptr);

    std::function<void()> onFocus = [] {};
    std::function<void()> onUnfocus = [] {};

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
