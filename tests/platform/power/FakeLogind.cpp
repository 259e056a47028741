#include "FakeLogind.h"

#include <QDBusMessage>

#include <unistd.h>

FakeLogind::~FakeLogind() {
    if (m_writeEnd >= 0)
        ::close(m_writeEnd);
}

QStringList FakeLogind::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

int FakeLogind::lockWriteEnd() const {
    QMutexLocker lock(&m_mutex);
    return m_writeEnd;
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString& what, const QString& who, const QString& why,
                                            const QString& mode) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(QStringList{QStringLiteral("Inhibit"), what, who, why, mode}.join(QLatin1Char(' ')));
    if (refuse) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused"));
        return {};
    }
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    if (m_writeEnd >= 0)
        ::close(m_writeEnd);
    m_writeEnd = ends[1];
    QDBusUnixFileDescriptor handed(ends[0]);
    ::close(ends[0]);
    return handed;
}

void FakeLogind::Reboot(bool interactive) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(QStringLiteral("Reboot %1").arg(interactive ? QStringLiteral("interactive") : QStringLiteral("forced")));
}
