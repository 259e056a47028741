#include "CommandHelperInstaller.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>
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

void CommandHelperInstaller::start(Progress onProgress, Finished onFinished) {
    auto progress = [onProgress](const QString& step) {
        if (onProgress) {
            onProgress(step);
        }
    };
    // One run: the program, its deadline and the one call of onFinished.
    struct Run {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QTimer deadline;
        Finished finished;
        bool done = false;
    };
    auto run = std::make_shared<Run>();
    run->finished = std::move(onFinished);
    auto finish = [run](bool installed, const QString& error) {
        if (run->done) {
            return;
        }
        run->done = true;
        run->deadline.stop();
        // The process may be the sender of the signal that brought us here.
        run->process->disconnect();
        run->process.release()->deleteLater();
        if (run->finished) {
            run->finished(installed, error);
        }
    };
    if (!QFileInfo(m_program).isAbsolute()) {
        QTimer::singleShot(0, [finish] { finish(false, QStringLiteral("the installer is not an absolute path")); });
        return;
    }
    QProcess* process = run->process.get();
    process->setProgram(m_program);
    process->setArguments(m_arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::started, [progress] {
        progress(QStringLiteral("waiting for the authorisation and the installation"));
    });
    QObject::connect(process, &QProcess::errorOccurred, [finish, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            finish(false, QStringLiteral("the installer did not start: ") + process->errorString());
        }
    });
    QObject::connect(process, &QProcess::finished, [socketPath = m_socketPath, finish, progress](int exitCode, QProcess::ExitStatus status) {
        progress(QStringLiteral("checking the helper"));
        const QString error = outcome(socketPath, status == QProcess::NormalExit, exitCode);
        finish(error.isEmpty(), error);
    });
    run->deadline.setSingleShot(true);
    QObject::connect(&run->deadline, &QTimer::timeout, [finish, process] {
        process->kill();
        finish(false, QStringLiteral("the installer did not finish in time"));
    });
    // Started from the event loop, so that nothing is reported before start() returns.
    QTimer::singleShot(0, [run, progress, timeout = m_timeout] {
        if (run->done) {
            return;
        }
        progress(QStringLiteral("starting the installer"));
        run->deadline.start(timeout);
        run->process->start();
    });
}
