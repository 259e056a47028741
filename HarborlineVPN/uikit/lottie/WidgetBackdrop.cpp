#include "WidgetBackdrop.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace WidgetBackdrop {

namespace {

// Each widget drawn under `widget`, bottom first, with the rectangle of it
// under `widget` (in the drawn widget's coordinates and in `widget`'s), and
// whether its children are drawn with it (a sibling below) or not (an
// ancestor, whose children from the next one down are above).
template <typename Visit>
void walk(const QWidget& widget, Visit&& visit) {
    // From the window down to the widget's parent.
    std::vector<QWidget*> chain;
    for (QWidget* level = widget.parentWidget(); level && !widget.isWindow(); level = level->parentWidget()) {
        chain.push_back(level);
        if (level->isWindow())
            break;
    }
    std::reverse(chain.begin(), chain.end());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        QWidget* level = chain[i];
        const QObject* next = i + 1 < chain.size() ? static_cast<const QObject*>(chain[i + 1]) : &widget;
        const QRect area(widget.mapTo(level, QPoint(0, 0)), widget.size());
        const QRect own = area.intersected(level->rect());
        if (own.isEmpty())
            continue;
        visit(*level, own, own.translated(-area.topLeft()), false);
        for (QObject* object : level->children()) {
            if (object == next)
                break;
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || !child->isVisible())
                continue;
            const QRect covered = own.intersected(child->geometry());
            if (!covered.isEmpty())
                visit(*child, covered.translated(-child->pos()), covered.translated(-area.topLeft()), true);
        }
    }
}

} // namespace

std::vector<Layer> layers(const QWidget& widget) {
    std::vector<Layer> found;
    walk(widget, [&found](QWidget& drawn, const QRect&, const QRect& under, bool) {
        found.push_back({&drawn, under});
    });
    return found;
}

QImage render(QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A window has its own background under it.
    if (widget.isWindow()) {
        painter.fillRect(QRect(QPoint(0, 0), widget.size()), widget.palette().brush(widget.backgroundRole()));
        return image;
    }
    walk(widget, [&painter](QWidget& drawn, const QRect& source, const QRect& under, bool withChildren) {
        // A window fills its background; another widget only when it fills
        // one of its own. The top left corner of the region drawn lands on
        // the offset given.
        QWidget::RenderFlags flags;
        if (withChildren)
            flags |= QWidget::DrawChildren;
        if (drawn.isWindow())
            flags |= QWidget::DrawWindowBackground;
        drawn.render(&painter, under.topLeft(), QRegion(source), flags);
    });
    return image;
}

} // namespace WidgetBackdrop
