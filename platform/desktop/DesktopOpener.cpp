#include "DesktopOpener.h"

#include <QProcess>
#include <QStandardPaths>

#include <memory>

DesktopOpener::DesktopOpener(QString program) : m_program(std::move(program)) {}

void DesktopOpener::open(const QUrl& url, Done done) const {
    const QString path =
        m_program.contains(QLatin1Char('/')) ? m_program : QStandardPaths::findExecutable(m_program);
    if (path.isEmpty() || !url.isValid()) {
        if (done)
            done(false);
        return;
    }
    // The opener may run as long as the browser it starts; the process is
    // dropped once it ends, and `done` is heard once.
    auto* process = new QProcess;
    process->setProgram(path);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto answer = std::make_shared<Done>(std::move(done));
    const auto tell = [answer](bool opened) {
        if (*answer) {
            Done once = std::move(*answer);
            *answer = nullptr;
            once(opened);
        }
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        process->deleteLater();
    });
    process->start();
}
