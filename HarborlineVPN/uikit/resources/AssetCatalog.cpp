#include "AssetCatalog.h"

#include "BrandMark.h"
#include "Theme.h"
#include "UikitLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QColor parseColor(const QJsonValue& value) {
    if (!value.isString())
        return {};
    const QColor color(value.toString());
    return color.isValid() ? color : QColor();
}

// The images that are the product's mark ("Logo_doc", "SplashLogo"), drawn from its one source image,
// with their size in logical pixels (at twice the pixels).
int brandImageSize(const QString& name) {
    if (name == QLatin1String("Logo_doc"))
        return 32;
    if (name == QLatin1String("SplashLogo"))
        return 96;
    return 0;
}

QHash<QString, NamedColor> loadMainColors() {
    QFile file(QStringLiteral(":/uikit/colors.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUikit) << "The colour catalogue is missing";
        return {};
    }
    return AssetCatalog::parseColors(file.readAll());
}

} // namespace

AssetCatalog::AssetCatalog(QString imageFolder, QHash<QString, NamedColor> colors)
    : m_imageFolder(std::move(imageFolder)), m_colors(std::move(colors)) {}

const AssetCatalog& AssetCatalog::main() {
    static const AssetCatalog catalog(QStringLiteral(":/uikit/images"), loadMainColors());
    return catalog;
}

QHash<QString, NamedColor> AssetCatalog::parseColors(const QByteArray& json) {
    QHash<QString, NamedColor> colors;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QColor light = parseColor(entry.value(QLatin1String("light")));
        const QColor dark = parseColor(entry.value(QLatin1String("dark")));
        if (!light.isValid() || !dark.isValid()) {
            qCWarning(lcUikit) << "Skipping the unreadable colour" << it.key();
            continue;
        }
        colors.insert(it.key(), NamedColor{light, dark});
    }
    return colors;
}

QString AssetCatalog::imagePath(const QString& name) const {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return {};
    return m_imageFolder + QLatin1Char('/') + name + QLatin1String(".png");
}

QImage AssetCatalog::image(const QString& name) const {
    if (const int size = brandImageSize(name))
        return BrandMark::image(size);
    const QString path = imagePath(name);
    return path.isEmpty() ? QImage() : QImage(path);
}

bool AssetCatalog::hasImage(const QString& name) const {
    if (brandImageSize(name))
        return true;
    const QString path = imagePath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QColor AssetCatalog::color(const QString& name, bool dark) const {
    const auto it = m_colors.constFind(name);
    if (it == m_colors.constEnd())
        return {};
    return dark ? it->dark : it->light;
}

QColor AssetCatalog::color(const QString& name) const {
    return color(name, Theme::isDark());
}
