#pragma once

#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QObject>
#include <QStringList>

// logind's manager as the tests need it: Inhibit hands out the read end of
// a pipe (the test keeps the write end and sees when every copy is closed),
// Reboot is recorded. Lives in a thread of its own, so that the code under
// test may call it with a blocking call.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override;

    QStringList calls() const;
    // The write end of the last pipe handed out; -1 before.
    int lockWriteEnd() const;
    bool refuse = false;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);
    void Reboot(bool interactive);

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
    int m_writeEnd = -1;
};
