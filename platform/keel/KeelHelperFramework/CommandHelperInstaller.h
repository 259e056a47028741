#pragma once

#include "HelperInstaller.h"

#include <QStringList>

#include <chrono>

// Installs the helper by running one program (an absolute path, no shell);
// by default the system's authorisation prompt enabling the helper's socket
// unit. The helper counts as in place when the program succeeded and the
// helper's socket exists afterwards. start() runs the program without
// blocking (the prompt may wait for the user for minutes); install() waits.
class CommandHelperInstaller : public HelperInstaller {
public:
    CommandHelperInstaller(QString program, QStringList arguments, QString socketPath,
                           std::chrono::milliseconds timeout = std::chrono::minutes(2));

    static CommandHelperInstaller makeDefault(const QString& socketPath);

    bool install(QString* error) override;
    void start(Progress onProgress, Finished onFinished) override;

private:
    // Empty when the finished program left the helper in place, else why not.
    static QString outcome(const QString& socketPath, bool normalExit, int exitCode);

    QString m_program;
    QStringList m_arguments;
    QString m_socketPath;
    std::chrono::milliseconds m_timeout;
};
