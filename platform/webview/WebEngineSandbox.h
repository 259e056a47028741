#pragma once

#include <QProcessEnvironment>
#include <QStringList>

#include <sys/types.h>

#include <optional>

// Whether Chromium's sandbox keeps the web engine from starting in a
// process. Chromium ends the whole program as it starts ("Running as root
// without --no-sandbox is not supported", status 1) when its sandbox is on
// and the process runs as root, or its real, effective and saved user or
// group ids differ (a set-id program).
//
// The sandbox is off only when the process asks for that, read as the
// engine reads it: QTWEBENGINE_DISABLE_SANDBOX set (to any value, empty
// too), or the switch no-sandbox ("--no-sandbox", "-no-sandbox", with or
// without a value) among the engine's switches. Those come from
// QTWEBENGINE_CHROMIUM_FLAGS when it is set (even empty), split at spaces
// with double quotes holding spaces in, and otherwise from the program's
// arguments after "--webEngineArgs"; the program's other arguments are
// not the engine's, and nothing after a lone "--" is a switch.
//
// The program never switches the sandbox off; this only tells that the
// engine cannot start, so that no engine is started.
class WebEngineSandbox {
public:
    struct Process {
        // The user id when the real, effective and saved user ids are one
        // and the same and so are the group ids; none when they differ.
        std::optional<uid_t> userId;
        QProcessEnvironment environment;
        // The program's name first.
        QStringList arguments;
    };

    static bool stopsEngine(const Process& process);
    // This process: its ids, environment and QCoreApplication::arguments().
    static Process current();

    static constexpr const char* DisableVariable = "QTWEBENGINE_DISABLE_SANDBOX";
    static constexpr const char* FlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
};
