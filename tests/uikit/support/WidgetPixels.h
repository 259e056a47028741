#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

class QWidget;

// Looking at what a widget draws, without a display.
namespace WidgetPixels {

// The widget and its children drawn on a transparent image of its size
// (no window background), at a device pixel ratio of 1.
QImage render(QWidget& widget);

// Pixels with any opacity.
int paintedCount(const QImage& image);
// Pixels within `tolerance` (per channel) of `color`, alpha included.
int countOf(const QImage& image, const QColor& color, int tolerance = 8);
bool near(const QColor& a, const QColor& b, int tolerance = 8);

} // namespace WidgetPixels
