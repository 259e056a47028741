#pragma once

#include <QPalette>

// The appearance the interface is drawn in: dark when the palette's window
// text is lighter than its window. The application shell applies the user's
// choice (system, light, dark) by setting the application palette; every
// view and link that depends on the appearance asks here.
class Theme {
public:
    static bool isDark(const QPalette& palette);
    // For the application's palette now.
    static bool isDark();
};
