#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

// Country flags: one SVG per lower-cased ISO code in the flag folder the
// build found in the installed iso-flags-svg package ("_generic.svg" for a
// code without a flag), drawn at the size asked for and kept. Main thread.
class FlagImages {
public:
    explicit FlagImages(QString folder = defaultFolder());

    static FlagImages& shared();
    static QString defaultFolder();

    // The flag of `code` ("DE", "de"); the generic flag for an unknown code;
    // a null pixmap when the folder holds neither.
    QPixmap flag(const QString& code, QSize size, qreal devicePixelRatio = 1.0);
    // The SVG file that flag() draws for `code`; empty when there is none.
    QString path(const QString& code) const;

private:
    QString m_folder;
    QHash<QString, QPixmap> m_cache;
};
