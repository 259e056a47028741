#include "OutputCapture.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

#include <cstdio>
#include <unistd.h>

namespace {

QMutex messagesMutex;
QString messages;

void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&messagesMutex);
    messages += QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message +
                QLatin1Char('\n');
}

} // namespace

OutputCapture::OutputCapture() {
    {
        QMutexLocker lock(&messagesMutex);
        messages.clear();
    }
    if (!m_file.open())
        qFatal("OutputCapture: no temporary file for the captured output");
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(STDOUT_FILENO);
    m_savedErr = dup(STDERR_FILENO);
    dup2(m_file.handle(), STDOUT_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
    m_previous = qInstallMessageHandler(captureMessage);
    QLoggingCategory::setFilterRules(QStringLiteral("hv.*=true"));
}

OutputCapture::~OutputCapture() {
    stop();
}

QString OutputCapture::stop() {
    if (m_savedOut < 0)
        return m_all;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, STDOUT_FILENO);
    dup2(m_savedErr, STDERR_FILENO);
    close(m_savedOut);
    close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    QFile written(m_file.fileName());
    const QByteArray printed = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    QMutexLocker lock(&messagesMutex);
    m_all = messages + QString::fromUtf8(printed);
    return m_all;
}
