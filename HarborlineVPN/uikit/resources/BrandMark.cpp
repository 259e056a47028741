#include "BrandMark.h"

#include "SvgImage.h"
#include "UikitLogging.h"

#include <QFile>

namespace {

const QColor kShield(0x32, 0x30, 0xC4);

QByteArray source() {
    static const QByteArray bytes = [] {
        QFile file(BrandMark::sourcePath());
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcUikit) << "The brand mark is missing";
            return QByteArray();
        }
        return file.readAll();
    }();
    return bytes;
}

} // namespace

QString BrandMark::sourcePath() {
    return QStringLiteral(":/uikit/brand/BrandMark.svg");
}

QColor BrandMark::shieldColor() {
    return kShield;
}

QImage BrandMark::image(int size, qreal devicePixelRatio, const QColor& shield) {
    QByteArray svg = source();
    if (shield.isValid() && shield.rgb() != kShield.rgb())
        svg.replace(kShield.name(QColor::HexRgb).toUpper().toLatin1(), shield.name(QColor::HexRgb).toLatin1());
    return SvgImage::render(svg, size, devicePixelRatio);
}

QIcon BrandMark::icon(const QColor& shield) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(image(size, 1.0, shield)));
    return icon;
}
