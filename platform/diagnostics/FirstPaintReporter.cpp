#include "FirstPaintReporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor worth writing to: an open pipe or socket. Anything else (a
// regular file the program opened, a terminal) is left alone.
bool isReportChannel(int descriptor) {
    struct stat info {};
    return descriptor > 2 && ::fstat(descriptor, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

void writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += n;
    }
}

} // namespace

FirstPaintReporter::FirstPaintReporter(int descriptor, QObject* parent)
    : QObject(parent), m_descriptor(descriptor) {}

FirstPaintReporter::~FirstPaintReporter() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void FirstPaintReporter::installFromEnvironment() {
    if (!qEnvironmentVariableIsSet(kDescriptorVariable)) {
        return;
    }
    bool ok = false;
    const int descriptor = qEnvironmentVariableIntValue(kDescriptorVariable, &ok);
    qunsetenv(kDescriptorVariable);
    QCoreApplication* app = QCoreApplication::instance();
    if (!ok || app == nullptr || !isReportChannel(descriptor)) {
        return;
    }
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    app->installEventFilter(new FirstPaintReporter(descriptor, app));
}

qint64 FirstPaintReporter::peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            const qint64 kib = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kib : -1;
        }
    }
    return -1;
}

bool FirstPaintReporter::eventFilter(QObject* watched, QEvent* event) {
    if (!m_scheduled && event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched)->window();
        if (window->isVisible()) {
            m_scheduled = true;
            // The paint event comes before the window's contents are flushed
            // to the screen; a queued call runs after the flush.
            QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(window)] { report(target); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintReporter::report(QObject* window) {
    QCoreApplication::instance()->removeEventFilter(this);
    quint64 windowId = 0;
    if (auto* widget = qobject_cast<QWidget*>(window)) {
        windowId = widget->winId();
    }
    const QByteArray line = QByteArrayLiteral("painted platform=") + QGuiApplication::platformName().toUtf8() +
                            QByteArrayLiteral(" window=") + QByteArray::number(windowId) +
                            QByteArrayLiteral(" vmhwm_kb=") + QByteArray::number(peakResidentKiB()) + '\n';
    writeAll(m_descriptor, line);
    ::close(m_descriptor);
    m_descriptor = -1;
}

namespace {

void installFirstPaintReporter() {
    FirstPaintReporter::installFromEnvironment();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintReporter)
