#pragma once

#include "LocationHeaderView.h"

#include <QAbstractButton>

// The dashboard's location line as a button: the location's flag and name,
// pressed by a click, by Return, Enter or Space once Tab has brought the
// keyboard to it, and by a screen reader's press action. A dotted ring
// shows the keyboard focus inside the line's own padding, so the line does
// not move when it gets the focus. Its accessible name and description are
// set by its owner.
class LocationLineButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit LocationLineButton(const LocationHeaderView::Look& look, QWidget* parent = nullptr);

    LocationHeaderView* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LocationHeaderView* m_header;
};
