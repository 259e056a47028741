#pragma once

#include "LocationHeaderView.h"

#include <QAbstractButton>

// The dashboard's location line as a button: the location's flag and name,
// pressed by a click, by Space (and, through the kit's KeyboardFocus, by
// Return and Enter) once Tab has brought the keyboard to it, and by a screen
// reader's press action. The kit's ring shows the keyboard focus. Its
// accessible name and description are set by its owner.
class LocationLineButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit LocationLineButton(const LocationHeaderView::Look& look, QWidget* parent = nullptr);

    LocationHeaderView* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LocationHeaderView* m_header;
};
