#include "JsonDecoder.h"

namespace {

QString kindOf(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a Boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// A JSON number that is a whole number within 64 bits. toInteger() gives its
// default for anything else, so two different defaults tell the cases apart.
std::optional<qint64> exactInteger(const QJsonValue& value) {
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

} // namespace

JsonDecoder::JsonDecoder(QJsonObject object, QString path)
    : object_(std::move(object)), path_(std::move(path)) {}

QString JsonDecoder::fieldPath(const QString& key) const {
    if (path_.isEmpty())
        return key.isEmpty() ? QStringLiteral("<root>") : key;
    if (key.isEmpty())
        return path_;
    return path_ + QLatin1Char('.') + key;
}

void JsonDecoder::fail(const QString& key, const QString& reason) {
    if (!error_.isEmpty())
        return;
    error_ = fieldPath(key) + QStringLiteral(": ") + reason;
}

std::optional<QJsonValue> JsonDecoder::field(const QString& key, bool required, QJsonValue::Type type,
                                             const char* kind) {
    if (!ok())
        return std::nullopt;
    const auto it = object_.constFind(key);
    if (it == object_.constEnd()) {
        if (required)
            fail(key, QStringLiteral("missing"));
        return std::nullopt;
    }
    const QJsonValue value = it.value();
    if (value.isNull() || value.isUndefined()) {
        if (required)
            fail(key, QStringLiteral("expected %1, got null").arg(QLatin1String(kind)));
        return std::nullopt;
    }
    if (value.type() != type) {
        fail(key, QStringLiteral("expected %1, got %2").arg(QLatin1String(kind), kindOf(value)));
        return std::nullopt;
    }
    return value;
}

bool JsonDecoder::contains(const QString& key) const {
    const auto it = object_.constFind(key);
    return it != object_.constEnd() && !it.value().isNull() && !it.value().isUndefined();
}

QString JsonDecoder::string(const QString& key) {
    const auto value = field(key, true, QJsonValue::String, "text");
    return value ? value->toString() : QString{};
}

std::optional<QString> JsonDecoder::optionalString(const QString& key) {
    const auto value = field(key, false, QJsonValue::String, "text");
    if (!value)
        return std::nullopt;
    return value->toString();
}

std::optional<qint64> JsonDecoder::integerField(const QString& key, bool required) {
    const auto value = field(key, required, QJsonValue::Double, "an integer");
    if (!value)
        return std::nullopt;
    const auto integer = exactInteger(*value);
    if (!integer) {
        fail(key, QStringLiteral("expected an integer, got %1").arg(value->toDouble()));
        return std::nullopt;
    }
    return integer;
}

qint64 JsonDecoder::integer(const QString& key) {
    return integerField(key, true).value_or(0);
}

std::optional<qint64> JsonDecoder::optionalInteger(const QString& key) {
    return integerField(key, false);
}

double JsonDecoder::number(const QString& key) {
    const auto value = field(key, true, QJsonValue::Double, "a number");
    return value ? value->toDouble() : 0.0;
}

std::optional<double> JsonDecoder::optionalNumber(const QString& key) {
    const auto value = field(key, false, QJsonValue::Double, "a number");
    if (!value)
        return std::nullopt;
    return value->toDouble();
}

bool JsonDecoder::boolean(const QString& key) {
    const auto value = field(key, true, QJsonValue::Bool, "a Boolean");
    return value ? value->toBool() : false;
}

std::optional<bool> JsonDecoder::optionalBoolean(const QString& key) {
    const auto value = field(key, false, QJsonValue::Bool, "a Boolean");
    if (!value)
        return std::nullopt;
    return value->toBool();
}

QJsonObject JsonDecoder::object(const QString& key) {
    const auto value = field(key, true, QJsonValue::Object, "an object");
    return value ? value->toObject() : QJsonObject{};
}

std::optional<QJsonObject> JsonDecoder::optionalObject(const QString& key) {
    const auto value = field(key, false, QJsonValue::Object, "an object");
    if (!value)
        return std::nullopt;
    return value->toObject();
}

QJsonArray JsonDecoder::array(const QString& key) {
    const auto value = field(key, true, QJsonValue::Array, "an array");
    return value ? value->toArray() : QJsonArray{};
}

std::optional<QJsonArray> JsonDecoder::optionalArray(const QString& key) {
    const auto value = field(key, false, QJsonValue::Array, "an array");
    if (!value)
        return std::nullopt;
    return value->toArray();
}

std::optional<QStringList> JsonDecoder::stringListField(const QString& key, bool required) {
    const auto value = field(key, required, QJsonValue::Array, "an array of text");
    if (!value)
        return std::nullopt;
    const QJsonArray items = value->toArray();
    QStringList out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonValue item = items.at(i);
        if (!item.isString()) {
            fail(key + QStringLiteral("[%1]").arg(i),
                 QStringLiteral("expected text, got %1").arg(kindOf(item)));
            return std::nullopt;
        }
        out.append(item.toString());
    }
    return out;
}

QStringList JsonDecoder::stringList(const QString& key) {
    return stringListField(key, true).value_or(QStringList{});
}

std::optional<QStringList> JsonDecoder::optionalStringList(const QString& key) {
    return stringListField(key, false);
}
