#include "Theme.h"

#include <QGuiApplication>

bool Theme::isDark(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

bool Theme::isDark() {
    return isDark(QGuiApplication::palette());
}
