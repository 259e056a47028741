#include "DefaultsFileFormat.h"

#include "DefaultsValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantList>

#include <cmath>

namespace DefaultsFileFormat {

namespace {

const QString kFormatName = QStringLiteral("HarborlineVPN user defaults");
constexpr int kVersion = 1;

const QString kData = QStringLiteral("data");
const QString kText = QStringLiteral("text");
const QString kInteger = QStringLiteral("integer");
const QString kDouble = QStringLiteral("double");
const QString kBoolean = QStringLiteral("boolean");
const QString kDate = QStringLiteral("date");
const QString kArray = QStringLiteral("array");
const QString kDictionary = QStringLiteral("dictionary");
const QString kNull = QStringLiteral("null");

QJsonValue encodeDouble(double number) {
    if (std::isnan(number))
        return QStringLiteral("nan");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return number;
}

QJsonObject encodeValue(const QVariant& value) {
    using DefaultsValue::Kind;
    const auto kind = DefaultsValue::kindOf(value);
    if (!kind)
        return {}; // unreachable for values in stored form
    switch (*kind) {
    case Kind::Data:
        return {{kData, QString::fromLatin1(value.toByteArray().toBase64())}};
    case Kind::Text:
        return {{kText, value.toString()}};
    case Kind::Integer:
        return {{kInteger, QString::number(value.toLongLong())}};
    case Kind::Double:
        return {{kDouble, encodeDouble(value.toDouble())}};
    case Kind::Boolean:
        return {{kBoolean, value.toBool()}};
    case Kind::Date:
        return {{kDate, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    case Kind::Array: {
        QJsonArray items;
        for (const QVariant& item : value.toList())
            items.append(encodeValue(item));
        return {{kArray, items}};
    }
    case Kind::Dictionary: {
        QJsonObject entries;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries.insert(it.key(), encodeValue(it.value()));
        return {{kDictionary, entries}};
    }
    case Kind::NullPlaceholder:
        return {{kNull, QJsonValue::Null}};
    }
    return {};
}

class Reader {
public:
    std::optional<QVariant> value(const QJsonValue& json, const QString& path, bool nested) {
        if (!json.isObject() || json.toObject().size() != 1)
            return fail(path, "expected one typed value");
        const QJsonObject object = json.toObject();
        const QString kind = object.constBegin().key();
        const QJsonValue payload = object.constBegin().value();
        if (kind == kData && payload.isString()) {
            auto decoded = QByteArray::fromBase64Encoding(payload.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(path, "bad base64 data");
            return QVariant(*decoded);
        }
        if (kind == kText && payload.isString())
            return QVariant(payload.toString());
        if (kind == kInteger && payload.isString()) {
            bool ok = false;
            const qlonglong number = payload.toString().toLongLong(&ok);
            if (!ok)
                return fail(path, "bad integer");
            return QVariant(number);
        }
        if (kind == kDouble)
            return doubleValue(payload, path);
        if (kind == kBoolean && payload.isBool())
            return QVariant(payload.toBool());
        if (kind == kDate && payload.isString()) {
            const QDateTime date = QDateTime::fromString(payload.toString(), Qt::ISODateWithMs);
            if (!date.isValid())
                return fail(path, "bad date");
            return QVariant(date.toUTC());
        }
        if (kind == kArray && payload.isArray()) {
            QVariantList items;
            const QJsonArray array = payload.toArray();
            for (qsizetype i = 0; i < array.size(); ++i) {
                auto item = value(array.at(i), path + QStringLiteral("[%1]").arg(i), true);
                if (!item)
                    return std::nullopt;
                items.append(std::move(*item));
            }
            return QVariant(items);
        }
        if (kind == kDictionary && payload.isObject()) {
            auto map = dictionary(payload.toObject(), path, true);
            if (!map)
                return std::nullopt;
            return QVariant(*map);
        }
        if (kind == kNull && payload.isNull() && nested)
            return DefaultsValue::nullPlaceholder();
        return fail(path, "unknown kind or bad payload");
    }

    std::optional<QVariantMap> dictionary(const QJsonObject& object, const QString& path, bool nested) {
        QVariantMap out;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QString childPath = path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key();
            auto item = value(it.value(), childPath, nested);
            if (!item)
                return std::nullopt;
            out.insert(it.key(), std::move(*item));
        }
        return out;
    }

    QString error;

private:
    std::optional<QVariant> doubleValue(const QJsonValue& payload, const QString& path) {
        if (payload.isDouble())
            return QVariant(payload.toDouble());
        const QString text = payload.toString();
        if (text == QLatin1String("nan"))
            return QVariant(std::nan(""));
        if (text == QLatin1String("inf"))
            return QVariant(HUGE_VAL);
        if (text == QLatin1String("-inf"))
            return QVariant(-HUGE_VAL);
        return fail(path, "bad double");
    }

    std::optional<QVariant> fail(const QString& path, const char* reason) {
        if (error.isEmpty())
            error = path + QStringLiteral(": ") + QLatin1String(reason);
        return std::nullopt;
    }
};

} // namespace

QByteArray encode(const QVariantMap& values) {
    QJsonObject entries;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        entries.insert(it.key(), encodeValue(it.value()));
    const QJsonObject root{{QStringLiteral("format"), kFormatName},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("values"), entries}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QVariantMap> decode(const QByteArray& file, QString* error) {
    auto failWith = [error](const QString& reason) -> std::optional<QVariantMap> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return failWith(QStringLiteral("not JSON (%1 at offset %2)")
                            .arg(parseError.errorString())
                            .arg(parseError.offset));
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormatName) {
        return failWith(QStringLiteral("not a user-defaults file"));
    }
    if (root.value(QStringLiteral("version")).toInteger(-1) != kVersion) {
        return failWith(QStringLiteral("unknown version"));
    }
    const QJsonValue values = root.value(QStringLiteral("values"));
    if (!values.isObject())
        return failWith(QStringLiteral("no values"));
    Reader reader;
    auto map = reader.dictionary(values.toObject(), {}, false);
    if (!map)
        return failWith(reader.error);
    return map;
}

} // namespace DefaultsFileFormat
