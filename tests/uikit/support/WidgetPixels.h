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
// Whether two images of one size cover the same pixels: every pixel's
// opacity within `tolerance`, whatever its colour.
bool sameShape(const QImage& a, const QImage& b, int tolerance = 2);
// The contrast ratio of two opaque colours (1 to 21) as the web's
// accessibility guidelines define it: body text needs 4.5.
double contrast(const QColor& a, const QColor& b);

} // namespace WidgetPixels
