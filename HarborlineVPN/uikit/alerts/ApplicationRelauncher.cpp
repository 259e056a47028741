#include "ApplicationRelauncher.h"

#include "AlertLogging.h"

#include <QCoreApplication>
#include <QProcess>

#include <atomic>

namespace {

std::atomic<bool> g_relaunchInProgress{false};

bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

// Ends the event loop whatever windows are open: QCoreApplication::quit()
// would be dropped while a visible window refuses to close (the main window
// hides instead; a tray icon on an XEmbed tray is a window of its own).
void quitApplication() {
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace

ApplicationRelauncher::ApplicationRelauncher(StartDetached start, Terminate terminate, QString program,
                                             std::optional<QStringList> arguments, Clock& clock)
    : m_start(start ? std::move(start) : StartDetached(startDetached)),
      m_terminate(terminate ? std::move(terminate) : Terminate(quitApplication)),
      m_program(std::move(program)), m_arguments(std::move(arguments)), m_clock(clock) {}

void ApplicationRelauncher::relaunch(std::chrono::milliseconds after) const {
    g_relaunchInProgress = true;
    m_clock.schedule(
        after, [start = m_start, terminate = m_terminate, program = m_program, arguments = m_arguments] {
            const QString executable = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
            const QStringList args = arguments.value_or(QCoreApplication::arguments().mid(1));
            if (executable.isEmpty() || !start(executable, args))
                qCWarning(lcAlerts) << "the new instance could not be started; quitting anyway";
            terminate();
        });
}

bool ApplicationRelauncher::relaunchInProgress() {
    return g_relaunchInProgress;
}
