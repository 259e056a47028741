#pragma once

#include <QComboBox>

// The protocol pop-up of the Protocol pane. Its list opens above the
// button, over the choice of mode, so that it never hides the rows under
// it (the fallback switch); with no room above it opens where the style
// puts it.
class ProtocolPopUpButton : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;
    // The open list's window; null while it is closed.
    QWidget* openList() const;
};
