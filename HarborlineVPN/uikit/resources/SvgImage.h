#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Draws an SVG image into a square image of `size` logical pixels at
// `devicePixelRatio`. Null when the SVG cannot be read.
class SvgImage {
public:
    static QImage render(const QByteArray& svg, int size, qreal devicePixelRatio = 2.0);
    // The SVG in the file or resource at `path`.
    static QImage fromFile(const QString& path, int size, qreal devicePixelRatio = 2.0);
};
