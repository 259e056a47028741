#pragma once

#include "Clock.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Restarts the application: marks the relaunch (so quitting does not ask
// whether to disconnect the VPN first), waits the given time, starts a new
// instance of the running executable with its arguments — directly, as an
// argument vector, never through a shell — and asks the application to quit.
// The quit follows also when the new instance could not be started.
class ApplicationRelauncher {
public:
    // Starts `program` with `arguments` detached; false when it could not.
    using StartDetached = std::function<bool(const QString& program, const QStringList& arguments)>;
    using Terminate = std::function<void()>;

    // Defaults: QProcess::startDetached, the running executable and its
    // arguments, and QCoreApplication::exit(0) from the event loop, which
    // ends it whatever windows are open.
    explicit ApplicationRelauncher(StartDetached start = {}, Terminate terminate = {}, QString program = {},
                                   std::optional<QStringList> arguments = std::nullopt,
                                   Clock& clock = Clock::defaultClock());

    void relaunch(std::chrono::milliseconds after) const;

    // True from the first relaunch on; never false again in this process.
    static bool relaunchInProgress();

private:
    StartDetached m_start;
    Terminate m_terminate;
    QString m_program;
    std::optional<QStringList> m_arguments;
    Clock& m_clock;
};
