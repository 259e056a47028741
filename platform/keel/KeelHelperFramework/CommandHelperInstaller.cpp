#include "CommandHelperInstaller.h"

#include <QFileInfo>
#include <QProcess>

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
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("the installer failed with status %1").arg(process.exitCode());
        return false;
    }
    struct stat info {};
    if (::stat(m_socketPath.toLocal8Bit().constData(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
        *error = QStringLiteral("the helper's socket is not there after the installation");
        return false;
    }
    return true;
}
