#include "PaintedContrast.h"

#include "WidgetPixels.h"

#include <QFont>
#include <QHash>

namespace PaintedContrast {

namespace {

QRgb mostCommon(const QHash<QRgb, int>& counts) {
    QRgb colour = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    }
    return colour;
}

QRgb at(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xff000000u;
}

// The colour most painted in a ring `width` pixels wide around `area`; the
// area's own when nothing lies around it.
QRgb around(const QImage& image, const QRect& area, int width, QRgb fallback) {
    QHash<QRgb, int> counts;
    const QRect outer = area.adjusted(-width, -width, width, width).intersected(image.rect());
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!area.contains(x, y))
                ++counts[at(image, x, y)];
    return counts.isEmpty() ? fallback : mostCommon(counts);
}

} // namespace

Reading read(const QImage& page, const QRect& area) {
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    const QRect clipped = area.intersected(image.rect());
    Reading reading;
    if (clipped.isEmpty())
        return reading;
    QHash<QRgb, int> counts;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            ++counts[at(image, x, y)];
    const QRgb background = mostCommon(counts);
    reading.background = QColor::fromRgb(background);
    reading.text = reading.background;
    // A widget that paints its own fill (a tile, a button) is read inside
    // that fill: the frame at each line's ends (the page at rounded corners,
    // a border, their rims) is left out.
    const bool filled = around(image, clipped, 2, background) != background;
    QHash<QRgb, double> ratios;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        // Each line is read against its own background, so that a fill
        // shaded from top to bottom is read line by line.
        QHash<QRgb, int> line;
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            ++line[at(image, x, y)];
        const QRgb under = mostCommon(line);
        int first = clipped.left();
        int last = clipped.right();
        if (filled) {
            while (first <= last && at(image, first, y) != under)
                ++first;
            while (last >= first && at(image, last, y) != under)
                --last;
        }
        const QColor underColour = QColor::fromRgb(under);
        ratios.clear();
        for (int x = first; x <= last; ++x) {
            const QRgb pixel = at(image, x, y);
            auto it = ratios.constFind(pixel);
            if (it == ratios.constEnd())
                it = ratios.insert(pixel, WidgetPixels::contrast(QColor::fromRgb(pixel), underColour));
            if (it.value() > reading.ratio) {
                reading.ratio = it.value();
                reading.text = QColor::fromRgb(pixel);
                reading.background = underColour;
            }
        }
    }
    return reading;
}

bool isLarge(const QFont& font, int logicalDpi) {
    const double points =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / (logicalDpi > 0 ? logicalDpi : 96);
    return points >= 18.0 || (font.weight() >= QFont::Bold && points >= 14.0);
}

double required(const QFont& font, int logicalDpi) {
    return isLarge(font, logicalDpi) ? 3.0 : 4.5;
}

} // namespace PaintedContrast
