#pragma once

#include <QColor>

// One named colour of the catalogue, with its variant for each appearance.
struct NamedColor {
    QColor light;
    QColor dark;

    bool operator==(const NamedColor&) const = default;
};
