#include "DeviceIdentity.h"

#include "ApiLogging.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

namespace {

// This application's own id: the message of the machine-id HMAC, so the
// device id differs from what any other program derives from the machine id.
constexpr char applicationId[] = "\x5b\x21\x7e\x0c\x93\x4a\x4f\x61\xa8\x1d\x2f\x6e\xc0\x37\x9b\x54";

std::optional<QByteArray> readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(4096);
}

} // namespace

DeviceIdentity::DeviceIdentity(QStringList machineIdPaths, QString productNamePath)
    : m_machineIdPaths(std::move(machineIdPaths)), m_productNamePath(std::move(productNamePath)) {}

QString DeviceIdentity::deviceId() const {
    for (const QString& path : m_machineIdPaths) {
        const auto contents = readSmallFile(path);
        if (!contents)
            continue;
        const QString id = applicationSpecificId(QString::fromLatin1(contents->trimmed()));
        if (!id.isEmpty())
            return id;
    }
    qCWarning(lcApi) << "no machine id is readable; requests go without a device id";
    return {};
}

QString DeviceIdentity::deviceModel() const {
    const auto contents = readSmallFile(m_productNamePath);
    if (!contents)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(*contents);
    if (decoder.hasError())
        return {};
    return text.trimmed();
}

QString DeviceIdentity::applicationSpecificId(const QString& machineId) {
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    if (!hex32.match(machineId).hasMatch())
        return {};
    const QByteArray key = QByteArray::fromHex(machineId.toLatin1());
    QByteArray digest =
        QMessageAuthenticationCode::hash(QByteArray(applicationId, 16), key, QCryptographicHash::Sha256)
            .left(16);
    // Marked as a version-4 UUID of the RFC 4122 variant.
    digest[6] = static_cast<char>((digest[6] & 0x0F) | 0x40);
    digest[8] = static_cast<char>((digest[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces).toUpper();
}
