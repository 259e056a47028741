#include "KeelAppGroup.h"

#include <KeelLogging.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace KeelAppGroup {

bool isValidId(const QString& groupId) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    return pattern.match(groupId).hasMatch();
}

QString defaultRoot() {
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    if (!home.isEmpty())
        return home + QStringLiteral("/app-groups");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/HarborlineVPN/app-groups");
}

QString folder(const QString& groupId, const QString& root) {
    if (!isValidId(groupId)) {
        qCWarning(lcKeel) << "app group id is not a safe folder name; nothing is shared";
        return {};
    }
    const QString path = (root.isEmpty() ? defaultRoot() : root) + QLatin1Char('/') + groupId;
    if (!QDir().mkpath(path) ||
        !QFile::setPermissions(path,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        qCWarning(lcKeel) << "app group folder cannot be made private:" << path;
        return {};
    }
    return path;
}

} // namespace KeelAppGroup
