#include "ApplicationLocator.h"

#include <QDir>
#include <QStringList>

std::optional<QString> ApplicationLocator::locate(const QString& launcherExecutable,
                                                  const QString& applicationDirectory,
                                                  const QString& applicationName, QString* error) {
    const auto fail = [error](const QString& message) -> std::optional<QString> {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    if (!launcherExecutable.startsWith(u'/')) {
        return fail(QStringLiteral("the launcher's path \"%1\" is not absolute").arg(launcherExecutable));
    }
    if (applicationDirectory.startsWith(u'/')) {
        return fail(
            QStringLiteral("the application's folder \"%1\" is not relative").arg(applicationDirectory));
    }

    // The launcher's file name goes, then one folder per leading "..".
    qsizetype drop = 1;
    QStringList down;
    for (const QString& part : applicationDirectory.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..") && down.isEmpty()) {
            ++drop;
        } else if (part == QLatin1String("..") || part == QLatin1String(".")) {
            return fail(QStringLiteral("the application's folder \"%1\" is not a plain relative path")
                            .arg(applicationDirectory));
        } else {
            down.append(part);
        }
    }

    QStringList components = QDir::cleanPath(launcherExecutable).split(u'/', Qt::SkipEmptyParts);
    if (components.size() < drop) {
        return fail(QStringLiteral("the launcher's path \"%1\" has fewer than %2 components")
                        .arg(launcherExecutable)
                        .arg(drop));
    }
    components.resize(components.size() - drop);
    components += down;
    components.append(applicationName);
    return QLatin1Char('/') + components.join(u'/');
}
