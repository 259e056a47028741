#pragma once

#include "NamedColor.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

// The application's images and named colours, looked up by name when they
// are drawn. A name the catalogue lacks gives a null image or an invalid
// colour, and draws nothing.
//
// The application's catalogue (main()) is compiled in: images are
// ":/uikit/images/<name>.png", colours come from ":/uikit/colors.json",
// each with a light and a dark variant. Tests build their own.
class AssetCatalog {
public:
    // Images "<name>.png" in `imageFolder` (a resource or file folder) and
    // the given colours.
    AssetCatalog(QString imageFolder, QHash<QString, NamedColor> colors);

    static const AssetCatalog& main();

    // {"Name": {"light": "#RRGGBB", "dark": "#RRGGBB"}, ...}; "#AARRGGBB"
    // carries an alpha. Entries without two valid colours are skipped.
    static QHash<QString, NamedColor> parseColors(const QByteArray& json);

    // Null when there is no image of that name. Names are plain file names:
    // one holding a path separator, or beginning with a dot, names nothing.
    QImage image(const QString& name) const;
    bool hasImage(const QString& name) const;

    // The variant for the given appearance; invalid when the name is unknown.
    QColor color(const QString& name, bool dark) const;
    // The variant for the application's appearance now (Theme::isDark()).
    QColor color(const QString& name) const;

private:
    QString imagePath(const QString& name) const;

    QString m_imageFolder;
    QHash<QString, NamedColor> m_colors;
};
