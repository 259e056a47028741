#include "WidgetColours.h"

#include <QWidget>

namespace {

void collect(const QWidget& widget, const QString& place, QStringList& lines) {
    const QPalette& palette = widget.palette();
    QStringList colours;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::ButtonText, QPalette::Button,
                                     QPalette::Text, QPalette::Base})
        colours.append(palette.color(QPalette::Active, role).name(QColor::HexArgb));
    lines.append(QStringLiteral("%1 %2#%3 %4")
                     .arg(place, QString::fromLatin1(widget.metaObject()->className()), widget.objectName(),
                          colours.join(QLatin1Char(' '))));
    int index = 0;
    for (const QObject* child : widget.children()) {
        if (const auto* childWidget = qobject_cast<const QWidget*>(child); childWidget && !childWidget->isWindow())
            collect(*childWidget, place + QLatin1Char('/') + QString::number(index++), lines);
    }
}

} // namespace

QStringList WidgetColours::of(const QWidget& root) {
    QStringList lines;
    collect(root, QStringLiteral("0"), lines);
    return lines;
}
