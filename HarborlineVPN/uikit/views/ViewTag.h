#pragma once

class QWidget;

// A number that marks a widget for lookup by its container, the way the
// screens find their parts: the dynamic property "tag" (an int), which a
// .ui file sets with <property name="tag" stdset="0"><number>2</number>.
namespace ViewTag {

inline constexpr const char* PropertyName = "tag";

void set(QWidget& widget, int tag);
// 0 when the widget has no tag.
int of(const QWidget& widget);
// The first descendant of `root` (not `root` itself) that carries the tag,
// depth first in child order; null when none does.
QWidget* find(QWidget* root, int tag);

} // namespace ViewTag
