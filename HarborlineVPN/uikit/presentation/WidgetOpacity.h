#pragma once

#include <QtGlobal>

class QWidget;

// The opacity of a widget and its children, through a QGraphicsOpacityEffect
// that the widget owns (replacing any other effect it had). At full opacity
// the widget keeps no opacity effect: painted through one, it would cost
// more on every repaint and no longer hide the widgets under it, which then
// repaint with it.
namespace WidgetOpacity {

void set(QWidget& widget, qreal opacity);
// 1.0 when the widget has no opacity effect.
qreal of(const QWidget& widget);

} // namespace WidgetOpacity
