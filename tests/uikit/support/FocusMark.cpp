#include "FocusMark.h"

#include "WidgetPixels.h"

#include <QHash>

#include <algorithm>

namespace FocusMark {

namespace {

QColor mostPainted(const QHash<QRgb, int>& counts) {
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}

} // namespace

Reading read(const QImage& focused, const QImage& unfocused, const QRect& control) {
    Reading reading;
    if (focused.size() != unfocused.size() || control.isEmpty())
        return reading;
    const QImage on = focused.convertToFormat(QImage::Format_RGB32);
    const QImage off = unfocused.convertToFormat(QImage::Format_RGB32);
    const QRect shown = control & on.rect();
    reading.perimeter = shown.isEmpty() ? 0 : 2 * (shown.width() + shown.height());
    const QRect area = control.adjusted(-Reach, -Reach, Reach, Reach) & on.rect();
    QHash<QRgb, int> marks;
    QHash<QRgb, int> beneath;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb now = on.pixel(x, y);
            const QRgb before = off.pixel(x, y);
            if (now == before || WidgetPixels::contrast(QColor(now), QColor(before)) < Needed)
                continue;
            ++reading.marked;
            if (!control.contains(x, y))
                ++reading.outside;
            ++marks[now];
            ++beneath[before];
        }
    }
    reading.mark = mostPainted(marks);
    reading.beneath = mostPainted(beneath);
    return reading;
}

} // namespace FocusMark
