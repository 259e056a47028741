#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The module's own resources: images below ":/velm/images" and its named
// colours in a light and a dark variant. The module reads nothing of the
// application's catalogue.
namespace NCResources {

// The image `name` (PNG or SVG); a null image when there is none.
QImage image(const QString& name);
// "Cards", "Background", "Borders", "Secondary", "OnBackground",
// "CloseIcon"; invalid for any other name.
QColor color(const QString& name, bool dark);

} // namespace NCResources
