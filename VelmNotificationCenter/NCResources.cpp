#include "NCResources.h"

#include <QFile>

namespace NCResources {

QImage image(const QString& name) {
    for (const char* suffix : {".png", ".svg"}) {
        const QString path = QStringLiteral(":/velm/images/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return QImage(path);
    }
    return {};
}

QColor color(const QString& name, bool dark) {
    static constexpr struct {
        const char* name;
        QRgb light;
        QRgb dark;
    } kColors[] = {
        {"Cards", 0xFFFFFFFF, 0xFF262A33},      {"Background", 0xFFEEF1FB, 0xFF1D2230},
        {"Borders", 0xFFDADDE5, 0xFF3A3F4B},    {"Secondary", 0xFF1F2330, 0xFFF2F3F7},
        {"OnBackground", 0xFF5E6373, 0xFFB4B8C4},
        // The card's close cross: at least 3 to 1 on either fill.
        {"CloseIcon", 0xFF7C818B, 0xFF8A8F98},
    };
    for (const auto& entry : kColors) {
        if (name == QLatin1String(entry.name))
            return QColor::fromRgba(dark ? entry.dark : entry.light);
    }
    return {};
}

} // namespace NCResources
