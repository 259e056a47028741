#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class QWidget;

// What lies under a widget in its window: the window's background and the
// painting of every widget drawn before it there (its ancestors' own
// painting and the siblings below it at each level), within the widget's
// rectangle. Neither the widget, its children nor anything stacked above it
// is drawn.
namespace WidgetBackdrop {

// One widget drawn under another, with the part of it that lies under, in
// the other's coordinates.
struct Layer {
    const QWidget* widget = nullptr;
    QRect area;
    bool operator==(const Layer&) const = default;
};

// The widgets drawn under `widget`, bottom first: a cheap look at whether
// its backdrop may have changed (a sibling shown, hidden or moved under it).
std::vector<Layer> layers(const QWidget& widget);

// The backdrop drawn: an image of the widget's size at its device pixel
// ratio.
QImage render(QWidget& widget);

} // namespace WidgetBackdrop
