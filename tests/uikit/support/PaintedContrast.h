#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QFont;

// How well a text reads, taken from what was painted rather than from the
// colours a widget was given. Each line of pixels in the text's area is read
// against the colour most painted on it (its background; a fill shaded from
// top to bottom has one per line), and the text is the painted colour
// farthest in luminance from its background. Anti-aliased glyph edges blend
// into the background, so the most extreme pixel, a glyph's stem, stands
// for the text; a text that is not painted at all reads 1 to 1. A widget
// that paints its own fill (a tile, a button) is read inside that fill: the
// frame at each line's ends (the page at rounded corners, a border) is left
// out.
namespace PaintedContrast {

struct Reading {
    QColor text;
    QColor background; // beneath the most extreme pixel
    double ratio = 1.0;
};

// The reading of `area` (clipped to the image) in a grabbed page; a page in
// QImage::Format_RGB32 is read without a copy.
Reading read(const QImage& page, const QRect& area);

// Large text (18 pt, or 14 pt bold) needs 3 to 1, other text 4.5 to 1.
bool isLarge(const QFont& font, int logicalDpi);
double required(const QFont& font, int logicalDpi);

} // namespace PaintedContrast
