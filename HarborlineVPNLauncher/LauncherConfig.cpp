#include "LauncherConfig.h"

#include <DBusNames.h>

namespace {

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(QChar(u'\0'));
}

} // namespace

std::optional<LauncherConfig> LauncherConfig::fromBundle(const BundleInfo& bundle, QString* error) {
    const auto fail = [error](const QString& message) -> std::optional<LauncherConfig> {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    const auto text = [&bundle](const char* key) { return bundle.value(QString::fromLatin1(key)); };

    LauncherConfig config;
    config.applicationBundleIdentifier = text(BundleInfo::ApplicationBundleIdentifierKey);
    config.applicationName = text(ApplicationNameKey);
    config.launcherBundleIdentifier = text(BundleInfo::BundleIdentifierKey);

    if (config.applicationBundleIdentifier.isEmpty()) {
        return fail(QStringLiteral("the bundle key \"%1\" is missing")
                        .arg(QLatin1String(BundleInfo::ApplicationBundleIdentifierKey)));
    }
    if (config.applicationName.isEmpty()) {
        return fail(
            QStringLiteral("the bundle key \"%1\" is missing").arg(QLatin1String(ApplicationNameKey)));
    }
    if (config.launcherBundleIdentifier.isEmpty()) {
        return fail(QStringLiteral("the bundle key \"%1\" is missing")
                        .arg(QLatin1String(BundleInfo::BundleIdentifierKey)));
    }
    if (!isPlainFileName(config.applicationName)) {
        return fail(
            QStringLiteral("the application name \"%1\" is not a file name").arg(config.applicationName));
    }
    config.applicationBusName = DBusNames::fromBundleIdentifier(config.applicationBundleIdentifier);
    config.launcherBusName = DBusNames::fromBundleIdentifier(config.launcherBundleIdentifier);
    if (config.applicationBusName.isEmpty()) {
        return fail(QStringLiteral("\"%1\" is not a usable bundle identifier")
                        .arg(config.applicationBundleIdentifier));
    }
    if (config.launcherBusName.isEmpty()) {
        return fail(
            QStringLiteral("\"%1\" is not a usable bundle identifier").arg(config.launcherBundleIdentifier));
    }
    if (config.applicationBusName == config.launcherBusName) {
        return fail(QStringLiteral("the launcher and the application have the same bundle identifier"));
    }
    return config;
}
