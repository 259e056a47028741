#pragma once

#include <QPalette>

// The application's light and dark palettes for the Fusion style, from the
// named colours "Palette…" of the asset catalogue.
class AppPalette {
public:
    static QPalette make(bool dark);
};
