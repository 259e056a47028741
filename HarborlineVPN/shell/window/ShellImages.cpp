#include "ShellImages.h"

#include "AssetCatalog.h"

#include <QPainter>

namespace ShellImages {

QImage image(const QString& name) {
    QImage loaded = AssetCatalog::main().image(name);
    if (!loaded.isNull())
        loaded.setDevicePixelRatio(2.0);
    return loaded;
}

QImage tinted(const QString& name, const QColor& color) {
    QImage shape = image(name);
    if (shape.isNull())
        return shape;
    QImage result = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), result.size() / result.devicePixelRatio()), color);
    return result;
}

} // namespace ShellImages
