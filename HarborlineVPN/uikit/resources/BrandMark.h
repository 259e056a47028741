#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// HarborlineVPN's mark, the shield with two waves, drawn from its one source
// image (":/uikit/brand/BrandMark.svg"). The window icon, the splash, the
// loading screen, the side menu, About, the alerts and the tray all draw it
// from here; the tray's states are the same mark with the shield in the
// state's colour.
class BrandMark {
public:
    // The resource path of the source image.
    static QString sourcePath();
    // The shield's own colour in the source image.
    static QColor shieldColor();

    // The mark `size` × `size` logical pixels at `devicePixelRatio`, the
    // shield filled with `shield` (invalid: its own colour). Null when the
    // source cannot be read.
    static QImage image(int size, qreal devicePixelRatio = 2.0, const QColor& shield = {});
    // The mark at the sizes a window icon or a tray icon asks for.
    static QIcon icon(const QColor& shield = {});
};
