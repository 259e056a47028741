#pragma once

#include <QString>

#include <optional>

// Where the application's executable lies, from the launcher's own path and
// the install layout.
class ApplicationLocator {
public:
    // The path of `applicationName` in the folder `applicationDirectory`,
    // given relative to the launcher's folder ("../../bin"): the launcher's
    // path loses its last component and one more per leading "..", gains the
    // rest of `applicationDirectory`, then the name. For the launcher at
    // /usr/libexec/harborlinevpn/HarborlineVPNLauncher and "../../bin" this is
    // /usr/bin/<applicationName>.
    //
    // None, with `error` set, when the launcher's path is not absolute or has
    // too few components for the layout, or the layout is not a relative
    // path of plain components after its leading "..".
    static std::optional<QString> locate(const QString& launcherExecutable,
                                         const QString& applicationDirectory, const QString& applicationName,
                                         QString* error);
};
