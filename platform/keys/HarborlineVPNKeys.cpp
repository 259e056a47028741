#include "HarborlineVPNKeys.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcKeys, "hv.keys", QtInfoMsg)

using Values = QHash<QString, QString>;

// The keys in a keys file's text. Problems are reported by file and member name only.
std::shared_ptr<const Values> parseKeysFile(const QByteArray& text, const QString& path) {
    auto values = std::make_shared<Values>();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcKeys) << "The keys file" << path << "is not a JSON object - every key reads as empty";
        return values;
    }
    const QJsonObject object = document.object();
    for (const QString& name : HarborlineVPNKeys::memberNames()) {
        const QJsonValue entry = object.value(name);
        if (entry.isString() && !entry.toString().isEmpty()) {
            values->insert(name, entry.toString());
        } else {
            qCWarning(lcKeys).noquote() << "The keys file" << path << "has no value for" << name;
        }
    }
    return values;
}

// Reads a keys file.
std::shared_ptr<const Values> readKeysFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcKeys) << "Cannot read the keys file" << path << "- every key reads as empty";
        return std::make_shared<Values>();
    }
    return parseKeysFile(file.readAll(), path);
}

} // namespace

HarborlineVPNKeys HarborlineVPNKeys::fromData(const QByteArray& text, const QString& name) {
    return HarborlineVPNKeys(parseKeysFile(text, name));
}

HarborlineVPNKeys::HarborlineVPNKeys() : HarborlineVPNKeys(fromFile(activeFilePath())) {}

HarborlineVPNKeys::HarborlineVPNKeys(QHash<QString, QString> values)
    : m_values(std::make_shared<const Values>(std::move(values))) {}

HarborlineVPNKeys::HarborlineVPNKeys(std::shared_ptr<const QHash<QString, QString>> values)
    : m_values(std::move(values)) {}

HarborlineVPNKeys HarborlineVPNKeys::fromFile(const QString& path) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const Values>> loaded;
    QMutexLocker locker(&mutex);
    auto found = loaded.constFind(path);
    if (found == loaded.constEnd()) {
        found = loaded.insert(path, readKeysFile(path));
    }
    return HarborlineVPNKeys(found.value());
}

QString HarborlineVPNKeys::activeFilePath() {
    const QString overridden = qEnvironmentVariable(FileEnvironmentVariable);
    return overridden.isEmpty() ? QString::fromLatin1(EmbeddedFile) : overridden;
}

const QStringList& HarborlineVPNKeys::memberNames() {
    static const QStringList names{
        QStringLiteral("loginHeaderSaltMac"),
        QStringLiteral("aPISalt"),
        QStringLiteral("domainsPrivateKey"),
        QStringLiteral("domainsIV"),
        QStringLiteral("rsaPrivateKey"),
        QStringLiteral("aesKey"),
        QStringLiteral("aesIV"),
        QStringLiteral("analyticsToken"),
        QStringLiteral("errorReportingDsn"),
        QStringLiteral("updateSigningPublicKey"),
    };
    return names;
}

QString HarborlineVPNKeys::value(const char* name) const {
    return m_values->value(QString::fromLatin1(name));
}
