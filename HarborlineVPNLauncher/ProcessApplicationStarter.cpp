#include "ProcessApplicationStarter.h"

#include <QFileInfo>
#include <QProcess>

bool ProcessApplicationStarter::launch(const QString& executable, QString* error) {
    const QFileInfo file(executable);
    if (!file.isFile() || !file.isExecutable()) {
        *error = QStringLiteral("\"%1\" is not an executable file").arg(executable);
        return false;
    }
    QProcess process;
    process.setProgram(executable);
    if (!process.startDetached()) {
        *error = QStringLiteral("\"%1\" could not be started: %2").arg(executable, process.errorString());
        return false;
    }
    return true;
}
