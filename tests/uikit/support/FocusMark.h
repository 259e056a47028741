#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// A keyboard focus mark as a person sees it: the pixels in and around a
// control that change by at least 3 to 1 between a grab of its window with
// the control focused and one without (the measure of the web's
// accessibility guidelines for focus marks, pixel by pixel).
namespace FocusMark {

// How far beyond the control's rectangle a mark is looked for.
constexpr int Reach = 4;
constexpr double Needed = 3.0;

struct Reading {
    int marked = 0;    // pixels that changed by Needed or more
    int outside = 0;   // of them, those outside the control's rectangle
    int perimeter = 0; // the control's outline, one pixel wide
    QColor mark;       // the colour most painted among the marked pixels
    QColor beneath;    // what most of them showed without the mark

    // A mark at least as large as a one-pixel outline of the control.
    bool shows() const { return perimeter > 0 && marked >= perimeter; }
};

// `control` in the grabs' coordinates; both grabs of one size.
Reading read(const QImage& focused, const QImage& unfocused, const QRect& control);

} // namespace FocusMark
