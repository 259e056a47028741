#pragma once

#include <BundleInfo.h>

#include <QString>

#include <optional>

// What the launcher needs of its bundle information, checked whole.
struct LauncherConfig {
    static constexpr const char* ApplicationNameKey = "Application Name";

    // "Application Bundle identifier": how the application is found running
    // and the object its quit notification carries.
    QString applicationBundleIdentifier;
    // "Application Name": the file name of the application's executable.
    QString applicationName;
    // "CFBundleIdentifier": the launcher's own identifier, under which the
    // application finds it running.
    QString launcherBundleIdentifier;

    // The well-known bus names derived from the two identifiers.
    QString applicationBusName;
    QString launcherBusName;

    // The configuration, or none with `error` set when a key is missing, is
    // not text, or holds a value the launcher cannot use (an identifier that
    // makes no bus name, a name that is not a plain file name).
    static std::optional<LauncherConfig> fromBundle(const BundleInfo& bundle, QString* error);
};
