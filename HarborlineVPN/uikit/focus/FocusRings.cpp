#include "FocusRings.h"

#include "CursorPart.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QWidget>

namespace {

QRect inWindow(const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// The part of the window that the widget's scroll areas show.
QRect shownArea(const QWidget& widget, const QWidget& window) {
    QRect area = window.rect();
    for (const QWidget* child = &widget; child && child != &window; child = child->parentWidget()) {
        const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(child->parentWidget());
        if (scrollArea && scrollArea->viewport() == child)
            area &= inWindow(*child, window);
    }
    return area;
}

// Whether any of the widget lies inside its parents (what covers it does
// not count: the ring goes over it).
bool showsAtAll(const QWidget& widget, const QWidget& window) {
    QRect part = inWindow(widget, window);
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window && !part.isEmpty();
         parent = parent->parentWidget())
        part &= inWindow(*parent, window);
    return !(part & window.rect()).isEmpty();
}

} // namespace

FocusRings FocusRings::of(const QWidget& focus) {
    FocusRings rings;
    const QWidget* window = focus.window();
    if (!window || !focus.isVisible() || !showsAtAll(focus, *window))
        return rings;
    const QRect shown = shownArea(focus, *window);
    rings.control = inWindow(focus, *window).adjusted(-Outset, -Outset, Outset, Outset) & shown;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&focus)) {
        const QModelIndex current = view->currentIndex();
        if (current.isValid()) {
            const QRect list = inWindow(*view->viewport(), *window) & shown;
            QRect row = view->visualRect(current);
            const auto* parts = dynamic_cast<const CursorPart*>(view->itemDelegateForIndex(current));
            const QRect part = parts ? parts->cursorPart(current, row) : QRect();
            if (!part.isEmpty())
                row = part.adjusted(-Outset, -Outset, Outset, Outset);
            rings.row = row.translated(view->viewport()->mapTo(window, QPoint(0, 0))) & list;
        }
    }
    return rings;
}
