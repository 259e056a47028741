#include "LauncherBundle.h"

#include "LauncherLogging.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

QVariantMap load() {
    QFile file(QStringLiteral(":/hv/launcher/Info.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLauncher) << "The launcher's bundle information is missing from this build";
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcLauncher) << "The launcher's bundle information is not a JSON object:"
                              << error.errorString();
        return {};
    }
    return document.object().toVariantMap();
}

} // namespace

const BundleInfo& LauncherBundle::info() {
    static const BundleInfo info(load());
    return info;
}
