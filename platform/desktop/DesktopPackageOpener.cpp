#include "DesktopPackageOpener.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace {

QString executable(const QString& program) {
    return program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
}

// Runs `program` with `arguments`; `finished` hears the exit code (-1 when it
// could not start or crashed) and the standard output.
void run(const QString& program, const QStringList& arguments,
         std::function<void(int exitCode, const QByteArray& output)> finished) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardErrorFile(QProcess::nullDevice());
    auto once = std::make_shared<std::function<void(int, const QByteArray&)>>(std::move(finished));
    const auto tell = [once](int code, const QByteArray& output) {
        if (*once) {
            auto call = std::move(*once);
            *once = nullptr;
            call(code, output);
        }
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int exitCode, QProcess::ExitStatus status) {
                         const QByteArray output = process->readAllStandardOutput();
                         process->deleteLater();
                         tell(status == QProcess::NormalExit ? exitCode : -1, output);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        tell(-1, {});
    });
    process->start();
}

} // namespace

DesktopPackageOpener::DesktopPackageOpener(QString queryProgram, QString launchProgram)
    : m_queryProgram(std::move(queryProgram)), m_launchProgram(std::move(launchProgram)) {}

QString DesktopPackageOpener::desktopEntryPath(const QByteArray& queryOutput) {
    const QString id = QString::fromUtf8(queryOutput).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (id.isEmpty() || !id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) ||
        id.startsWith(QLatin1Char('.')))
        return {};
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

void DesktopPackageOpener::open(const QString& packagePath, const QString& mimeType, Done done) {
    const auto answer = [done](Outcome outcome) {
        if (done)
            done(outcome);
    };
    const QString query = executable(m_queryProgram);
    if (query.isEmpty() || packagePath.isEmpty()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [answer] { answer(Outcome::NoHandler); },
                                  Qt::QueuedConnection);
        return;
    }
    const QString launcher = executable(m_launchProgram);
    run(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType},
        [answer, launcher, packagePath](int exitCode, const QByteArray& output) {
            const QString entry = exitCode == 0 ? desktopEntryPath(output) : QString();
            if (entry.isEmpty()) {
                answer(Outcome::NoHandler);
                return;
            }
            if (launcher.isEmpty()) {
                answer(Outcome::Failed);
                return;
            }
            run(launcher, {QStringLiteral("launch"), entry, packagePath}, [answer](int code, const QByteArray&) {
                answer(code == 0 ? Outcome::Opened : Outcome::Failed);
            });
        });
}
