#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace keychaintest {

// True inside scripts/with-session-services, whose session bus carries a
// throw-away, unlocked Secret Service. Tests that write to the real Secret
// Service run only there, so they never touch a developer's own keyring.
bool privateSecretServiceAvailable();
inline constexpr auto kNeedsPrivateSecretService =
    "needs the throw-away Secret Service of scripts/with-session-services";

// A service name no other test process uses, so parallel tests never share items.
QString uniqueServiceName();

// Runs secret-tool with arguments; its output (secret-tool writes item
// attributes to standard error), or a null array when it failed.
QByteArray runSecretTool(const QStringList& arguments, const QByteArray& input = {});

// Asked of the Secret Service over D-Bus: the object path of the default
// collection, and of the items carrying the given attributes.
QString defaultCollectionPath();
QStringList itemPaths(const QMap<QString, QString>& attributes);

// Records every message of the "hv.keychain" category, debug included, while alive.
class KeychainLogCapture {
public:
    KeychainLogCapture();
    ~KeychainLogCapture();
    KeychainLogCapture(const KeychainLogCapture&) = delete;
    KeychainLogCapture& operator=(const KeychainLogCapture&) = delete;

    struct Message {
        QtMsgType type;
        QString text;
    };
    QList<Message> messages() const;
    int count(QtMsgType type) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous = nullptr;
};

} // namespace keychaintest
