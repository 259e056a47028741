#include "LogRedaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QStringList& shownTextKeys() {
    static const QStringList keys{QStringLiteral("message"), QStringLiteral("status"),
                                  QStringLiteral("result")};
    return keys;
}

const QStringList& secretKeyFragments() {
    static const QStringList fragments{
        QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("token"),
        QStringLiteral("code"),     QStringLiteral("key"),    QStringLiteral("secret"),
        QStringLiteral("auth"),     QStringLiteral("cookie"), QStringLiteral("session"),
        QStringLiteral("email"),    QStringLiteral("e-mail"), QStringLiteral("username"),
        QStringLiteral("message")};
    return fragments;
}

QJsonValue redact(const QJsonValue& value, const QString& key) {
    switch (value.type()) {
    case QJsonValue::String: {
        const QString text = value.toString();
        if (shownTextKeys().contains(key) && !text.contains(QLatin1Char('@')))
            return text;
        return QStringLiteral("<text>");
    }
    case QJsonValue::Array: {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(redact(item, key));
        return out;
    }
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), redact(it.value(), it.key()));
        return out;
    }
    default:
        return value;
    }
}

bool namesASecret(const QString& key) {
    const QString lower = key.toLower();
    for (const QString& fragment : secretKeyFragments()) {
        if (lower.contains(fragment))
            return true;
    }
    return false;
}

} // namespace

QString LogRedaction::describeBody(const QByteArray& data) {
    if (data.isEmpty())
        return QStringLiteral("<no data>");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return QStringLiteral("<%1 bytes, not JSON>").arg(data.size());
    const QJsonValue root =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonValue shown = redact(root, QString());
    const QJsonDocument out =
        shown.isObject() ? QJsonDocument(shown.toObject()) : QJsonDocument(shown.toArray());
    return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
}

QString LogRedaction::withoutQuery(const QUrl& url) {
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QVariantMap LogRedaction::safeBodyEntries(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return {};
    QVariantMap entries;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        const bool scalar = value.isString() || value.isDouble() || value.isBool();
        if (!scalar || namesASecret(it.key()))
            continue;
        if (value.isString() && value.toString().contains(QLatin1Char('@')))
            continue;
        entries.insert(it.key(), value.toVariant());
    }
    return entries;
}
