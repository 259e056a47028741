#include "SvgImage.h"

#include "UikitLogging.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QImage SvgImage::render(const QByteArray& svg, int size, qreal devicePixelRatio) {
    if (svg.isEmpty() || size <= 0 || devicePixelRatio <= 0)
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const int pixels = int(std::lround(size * devicePixelRatio));
    QImage result(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QImage SvgImage::fromFile(const QString& path, int size, qreal devicePixelRatio) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUikit) << "Missing image" << path;
        return {};
    }
    return render(file.readAll(), size, devicePixelRatio);
}
