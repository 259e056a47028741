#include "FirestoreValueCodec.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cstring>

#include <cmath>

namespace {

constexpr int kMaxDepth = 20;

std::optional<QVariant> decode(const QJsonValue& json, int depth);

std::optional<QVariantMap> decodeMap(const QJsonObject& fields, int depth) {
    QVariantMap map;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::optional<QVariant> value = decode(it.value(), depth + 1);
        if (!value)
            return std::nullopt;
        map.insert(it.key(), *value);
    }
    return map;
}

std::optional<QVariant> decode(const QJsonValue& json, int depth) {
    if (depth > kMaxDepth || !json.isObject() || json.toObject().size() != 1)
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QString kind = object.begin().key();
    const QJsonValue v = object.begin().value();
    if (kind == QLatin1String("nullValue"))
        return QVariant::fromValue(nullptr);
    if (kind == QLatin1String("booleanValue") && v.isBool())
        return QVariant(v.toBool());
    if (kind == QLatin1String("integerValue")) {
        bool ok = false;
        const qint64 number = v.isString() ? v.toString().toLongLong(&ok) : 0;
        if (!ok && v.isDouble() && v.toDouble() == std::trunc(v.toDouble()) && std::abs(v.toDouble()) < 9.0e15) {
            ok = true;
            return QVariant(qint64(v.toDouble()));
        }
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    if (kind == QLatin1String("doubleValue")) {
        if (v.isDouble())
            return QVariant(v.toDouble());
        if (v.isString()) {
            const QString text = v.toString();
            if (text == QLatin1String("NaN"))
                return QVariant(std::nan(""));
            if (text == QLatin1String("Infinity") || text == QLatin1String("-Infinity"))
                return QVariant(text.startsWith(QLatin1Char('-')) ? -INFINITY : INFINITY);
        }
        return std::nullopt;
    }
    if (kind == QLatin1String("timestampValue") && v.isString()) {
        const std::optional<QDateTime> time = FirestoreValueCodec::parseTimestamp(v.toString());
        return time ? std::optional<QVariant>(QVariant(*time)) : std::nullopt;
    }
    if (kind == QLatin1String("stringValue") && v.isString())
        return QVariant(v.toString());
    if (kind == QLatin1String("bytesValue") && v.isString()) {
        const QByteArray::FromBase64Result bytes =
            QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return bytes ? std::optional<QVariant>(QVariant(*bytes)) : std::nullopt;
    }
    if (kind == QLatin1String("referenceValue") && v.isString()) {
        const QString name = v.toString();
        const qsizetype at = name.indexOf(QLatin1String("/documents/"));
        const std::optional<FirestorePath> path =
            at < 0 ? std::nullopt : FirestorePath::fromString(name.mid(at + qsizetype(strlen("/documents/"))));
        return path ? std::optional<QVariant>(QVariant::fromValue(*path)) : std::nullopt;
    }
    if (kind == QLatin1String("geoPointValue") && v.isObject()) {
        const QJsonObject point = v.toObject();
        return QVariant(QVariantMap{{QStringLiteral("latitude"), point.value(QStringLiteral("latitude")).toDouble()},
                                    {QStringLiteral("longitude"), point.value(QStringLiteral("longitude")).toDouble()}});
    }
    if (kind == QLatin1String("arrayValue") && v.isObject()) {
        const QJsonValue values = v.toObject().value(QStringLiteral("values"));
        if (!values.isUndefined() && !values.isArray())
            return std::nullopt;
        QVariantList list;
        for (const QJsonValue& item : values.toArray()) {
            std::optional<QVariant> value = decode(item, depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    if (kind == QLatin1String("mapValue") && v.isObject()) {
        const QJsonValue fields = v.toObject().value(QStringLiteral("fields"));
        if (!fields.isUndefined() && !fields.isObject())
            return std::nullopt;
        std::optional<QVariantMap> map = decodeMap(fields.toObject(), depth);
        return map ? std::optional<QVariant>(QVariant(*map)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<QVariant> FirestoreValueCodec::decodeValue(const QJsonValue& value) { return decode(value, 0); }

QJsonObject FirestoreValueCodec::encodeValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {{QStringLiteral("nullValue"), QJsonValue::Null}};
    case QMetaType::Bool:
        return {{QStringLiteral("booleanValue"), value.toBool()}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return {{QStringLiteral("integerValue"), QString::number(value.toLongLong())}};
    case QMetaType::Double:
    case QMetaType::Float:
        return {{QStringLiteral("doubleValue"), value.toDouble()}};
    case QMetaType::QDateTime:
        return {{QStringLiteral("timestampValue"), formatTimestamp(value.toDateTime())}};
    case QMetaType::QByteArray:
        return {{QStringLiteral("bytesValue"), QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QJsonArray values;
        for (const QVariant& item : value.toList())
            values.append(encodeValue(item));
        return {{QStringLiteral("arrayValue"), QJsonObject{{QStringLiteral("values"), values}}}};
    }
    case QMetaType::QVariantMap:
        return {{QStringLiteral("mapValue"),
                 QJsonObject{{QStringLiteral("fields"), encodeFields(value.toMap())}}}};
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<FirestorePath>())
        return {{QStringLiteral("referenceValue"),
                 QStringLiteral("projects/_/databases/(default)/documents/") + value.value<FirestorePath>().toString()}};
    return {{QStringLiteral("stringValue"), value.toString()}};
}

std::optional<QVariantMap> FirestoreValueCodec::decodeFields(const QJsonObject& fields) { return decodeMap(fields, 0); }

QJsonObject FirestoreValueCodec::encodeFields(const QVariantMap& fields) {
    QJsonObject object;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), encodeValue(it.value()));
    return object;
}

std::optional<DocumentSnapshot> FirestoreValueCodec::decodeDocument(const QJsonObject& document,
                                                                    const QString& documentsRoot) {
    const QString name = document.value(QStringLiteral("name")).toString();
    const QString prefix = documentsRoot + QLatin1Char('/');
    if (!name.startsWith(prefix))
        return std::nullopt;
    const std::optional<FirestorePath> path = FirestorePath::fromString(name.mid(prefix.size()));
    if (!path || !path->isDocument())
        return std::nullopt;
    const QJsonValue fields = document.value(QStringLiteral("fields"));
    if (!fields.isUndefined() && !fields.isObject())
        return std::nullopt;
    std::optional<QVariantMap> data = decodeFields(fields.toObject());
    const std::optional<QDateTime> updateTime =
        parseTimestamp(document.value(QStringLiteral("updateTime")).toString());
    if (!data || !updateTime)
        return std::nullopt;
    return DocumentSnapshot(*path, std::move(*data), *updateTime);
}

QJsonObject FirestoreValueCodec::encodeDocument(const DocumentSnapshot& document, const QString& documentsRoot) {
    const QString time = formatTimestamp(document.updateTime());
    return {{QStringLiteral("name"), documentsRoot + QLatin1Char('/') + document.path().toString()},
            {QStringLiteral("fields"), encodeFields(document.data().value_or(QVariantMap()))},
            {QStringLiteral("createTime"), time},
            {QStringLiteral("updateTime"), time}};
}

std::optional<QDateTime> FirestoreValueCodec::parseTimestamp(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // More than three digits of fraction: keep the milliseconds.
        static const QRegularExpression fraction(QStringLiteral("^(.*\\.\\d{3})\\d+(Z|[+-]\\d\\d:\\d\\d)$"));
        const QRegularExpressionMatch match = fraction.match(text);
        if (match.hasMatch())
            time = QDateTime::fromString(match.captured(1) + match.captured(2), Qt::ISODateWithMs);
    }
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC();
}

QString FirestoreValueCodec::formatTimestamp(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}
