#include "KeychainTestSupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QProcess>
#include <QUuid>

#include <cstring>

namespace keychaintest {

namespace {

QMutex& captureMutex() {
    static QMutex mutex;
    return mutex;
}

QList<KeychainLogCapture::Message>& captured() {
    static QList<KeychainLogCapture::Message> messages;
    return messages;
}

} // namespace

bool privateSecretServiceAvailable() {
    return qEnvironmentVariable("HV_PRIVATE_SECRET_SERVICE") == QLatin1String("1");
}

QString uniqueServiceName() {
    return QStringLiteral("HarborlineVPN-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray runSecretTool(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("secret-tool"), arguments);
    if (!process.waitForStarted(10000)) {
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    QByteArray output = process.readAll();
    return output.isNull() ? QByteArray("") : output;
}

namespace {

QDBusInterface secretService() {
    return QDBusInterface(QStringLiteral("org.freedesktop.secrets"),
                          QStringLiteral("/org/freedesktop/secrets"),
                          QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
}

} // namespace

QString defaultCollectionPath() {
    QDBusInterface service = secretService();
    const QDBusReply<QDBusObjectPath> reply =
        service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    return reply.isValid() ? reply.value().path() : QString();
}

QStringList itemPaths(const QMap<QString, QString>& attributes) {
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusInterface service = secretService();
    const QDBusMessage reply = service.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
    QStringList paths;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return paths;
    }
    for (const QVariant& argument : reply.arguments()) { // unlocked items, then locked ones
        for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(argument)) {
            paths.append(path.path());
        }
    }
    return paths;
}

KeychainLogCapture::KeychainLogCapture() {
    {
        QMutexLocker lock(&captureMutex());
        captured().clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("hv.keychain.debug=true"));
    m_previous = qInstallMessageHandler(&KeychainLogCapture::handle);
}

KeychainLogCapture::~KeychainLogCapture() {
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

QList<KeychainLogCapture::Message> KeychainLogCapture::messages() const {
    QMutexLocker lock(&captureMutex());
    return captured();
}

int KeychainLogCapture::count(QtMsgType type) const {
    int n = 0;
    for (const auto& message : messages()) {
        n += message.type == type ? 1 : 0;
    }
    return n;
}

void KeychainLogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category == nullptr || std::strcmp(context.category, "hv.keychain") != 0) {
        return;
    }
    QMutexLocker lock(&captureMutex());
    captured().append({type, text});
}

} // namespace keychaintest
