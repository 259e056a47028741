#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The shell's images from the asset catalogue. Icons are drawn at twice
// their logical size; tinting keeps their shape and paints it in one colour.
namespace ShellImages {

// The catalogue image `name` at a device pixel ratio of 2; null when missing.
QImage image(const QString& name);
// The same image painted in `color`; null when missing.
QImage tinted(const QString& name, const QColor& color);

} // namespace ShellImages
