#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QFont;

// How well a text reads, taken from what was painted rather than from the
// colours a widget was given. The area is the text's own painted rectangle
// (TextRecordingDevice tells where each text is painted), so that nothing
// beside it (darker text, an icon, a check box's indicator, a border)
// stands in for it. The background is the colour most painted in the area,
// and the text the painted colour farthest from it: anti-aliased glyph
// edges blend into the background, so the most extreme pixel, a glyph's
// stem, stands for the text. A text that is not painted at all reads 1 to 1.
namespace PaintedContrast {

struct Reading {
    QColor text;
    QColor background;
    double ratio = 1.0;
};

// The reading of a text's `area` (clipped to the image) in a grabbed page;
// a page in QImage::Format_RGB32 is read without a copy.
Reading read(const QImage& page, const QRect& area);

// Large text (18 pt, or 14 pt bold) needs 3 to 1, other text 4.5 to 1.
bool isLarge(const QFont& font, int logicalDpi);
double required(const QFont& font, int logicalDpi);

} // namespace PaintedContrast
