#pragma once

#include <QStringList>

class QWidget;

// The colours a widget tree draws its texts and backgrounds in, one line per
// widget (its place in the tree, its class and name, and the colours of its
// palette that texts and fills take), to compare a tree that changed
// appearance with one built in that appearance.
namespace WidgetColours {

QStringList of(const QWidget& root);

} // namespace WidgetColours
