#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

// Country flags: one SVG per lower-cased ISO code in the flag folder the
// build found in the installed iso-flags-svg package ("_generic.svg" for a
// code without a flag), drawn at the size asked for and kept. Main thread.
// Every list draws its flags through framedFlag(), so that a flag with white
// or black parts keeps its outline on light and dark rows alike.
class FlagImages {
public:
    explicit FlagImages(QString folder = defaultFolder());

    static FlagImages& shared();
    static QString defaultFolder();

    // The flag of `code` ("DE", "de"); the generic flag for an unknown code;
    // a null pixmap when the folder holds neither.
    QPixmap flag(const QString& code, QSize size, qreal devicePixelRatio = 1.0);
    enum class Frame {
        List,      // corners rounded by 3, a 1 px line of frameColor()
        Connected, // the connected location's: ends rounded by half the
                   // height, a white 1.5 px line
    };
    // The flag as the lists show it (or the connected location, with
    // Frame::Connected); a null pixmap when flag() has none.
    QPixmap framedFlag(const QString& code, QSize size, qreal devicePixelRatio = 1.0, Frame frame = Frame::List);
    // A grey that stands apart from white and from near-black rows.
    static QColor frameColor();
    // The SVG file that flag() draws for `code`; empty when there is none.
    QString path(const QString& code) const;

private:
    QString m_folder;
    QHash<QString, QPixmap> m_cache;
};
