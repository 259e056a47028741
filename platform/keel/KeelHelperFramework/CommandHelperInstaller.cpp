#include "CommandHelperInstaller.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <sys/stat.h>

CommandHelperInstaller::CommandHelperInstaller(QString program, QStringList arguments, QString socketPath,
                                               std::chrono::milliseconds timeout)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_socketPath(std::move(socketPath)),
      m_timeout(timeout) {}

CommandHelperInstaller CommandHelperInstaller::makeDefault(const QString& socketPath) {
    return CommandHelperInstaller(QStringLiteral("/usr/bin/pkexec"),
                                  {QStringLiteral("/usr/bin/systemctl"), QStringLiteral("enable"),
                                   QStringLiteral("--now"),
                                   QStringLiteral("com.volix.mac.helpertool.socket")},
                                  socketPath);
}

QString CommandHelperInstaller::outcome(const QString& socketPath, bool normalExit, int exitCode) {
    if (!normalExit || exitCode != 0) {
        return QStringLiteral("the installer failed with status %1").arg(exitCode);
    }
    struct stat info {};
    if (::stat(socketPath.toLocal8Bit().constData(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return QStringLiteral("the helper's socket is not there after the installation");
    }
    return {};
}

bool CommandHelperInstaller::install(QString* error) {
    if (!QFileInfo(m_program).isAbsolute()) {
        *error = QStringLiteral("the installer is not an absolute path");
        return false;
    }
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(m_arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted()) {
        *error = QStringLiteral("the installer did not start: ") + process.errorString();
        return false;
    }
    if (!process.waitForFinished(static_cast<int>(m_timeout.count()))) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("the installer did not finish in time");
        return false;
    }
    *error = outcome(m_socketPath, process.exitStatus() == QProcess::NormalExit, process.exitCode());
    return error->isEmpty();
}

namespace {

// One asynchronous run: the program, its deadline and the one call of
// onFinished. It deletes itself (and with it its process and timer) once
// finished; the connections end with it.
class InstallRun : public QObject {
public:
    InstallRun(HelperInstaller::Progress onProgress, HelperInstaller::Finished onFinished)
        : m_progress(std::move(onProgress)), m_finished(std::move(onFinished)) {}

    QProcess process{this};
    QTimer deadline{this};

    void progress(const QString& step) const {
        if (m_progress) {
            m_progress(step);
        }
    }
    void finish(bool installed, const QString& error) {
        if (m_done) {
            return;
        }
        m_done = true;
        deadline.stop();
        process.disconnect();
        deleteLater();
        if (m_finished) {
            m_finished(installed, error);
        }
    }
    bool done() const { return m_done; }

private:
    HelperInstaller::Progress m_progress;
    HelperInstaller::Finished m_finished;
    bool m_done = false;
};

} // namespace

void CommandHelperInstaller::start(Progress onProgress, Finished onFinished) {
    auto* run = new InstallRun(std::move(onProgress), std::move(onFinished));
    if (!QFileInfo(m_program).isAbsolute()) {
        QTimer::singleShot(0, run, [run] { run->finish(false, QStringLiteral("the installer is not an absolute path")); });
        return;
    }
    QProcess* process = &run->process;
    process->setProgram(m_program);
    process->setArguments(m_arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::started, run, [run] {
        run->progress(QStringLiteral("waiting for the authorisation and the installation"));
    });
    QObject::connect(process, &QProcess::errorOccurred, run, [run](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            run->finish(false, QStringLiteral("the installer did not start: ") + run->process.errorString());
        }
    });
    QObject::connect(process, &QProcess::finished, run,
                     [run, socketPath = m_socketPath](int exitCode, QProcess::ExitStatus status) {
                         run->progress(QStringLiteral("checking the helper"));
                         const QString error = outcome(socketPath, status == QProcess::NormalExit, exitCode);
                         run->finish(error.isEmpty(), error);
                     });
    run->deadline.setSingleShot(true);
    QObject::connect(&run->deadline, &QTimer::timeout, run, [run] {
        run->process.kill();
        run->finish(false, QStringLiteral("the installer did not finish in time"));
    });
    // Started from the event loop, so that nothing is reported before start() returns.
    QTimer::singleShot(0, run, [run, timeout = m_timeout] {
        run->progress(QStringLiteral("starting the installer"));
        run->deadline.start(timeout);
        run->process.start();
    });
}
