#include "Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace Screenshot {

QString folder() {
    const QString path = QStringLiteral(HV_SCREENSHOT_DIR);
    QDir().mkpath(path);
    return path;
}

QString save(QWidget& widget, const QString& name) {
    widget.ensurePolished();
    if (widget.layout())
        widget.layout()->activate();
    QApplication::processEvents();
    const QString path = folder() + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!widget.grab().save(path, "PNG"))
        return {};
    return path;
}

} // namespace Screenshot
