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
    const QColor background = QColor::fromRgb(mostCommon(counts));
    reading.background = background;
    reading.text = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor pixel = QColor::fromRgb(it.key());
        const double ratio = WidgetPixels::contrast(pixel, background);
        if (ratio > reading.ratio) {
            reading.ratio = ratio;
            reading.text = pixel;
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
