#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>

// Strict decoding of JSON records.
//
// A record type T decodes with a static `T decode(JsonDecoder&)` that reads
// its fields through the decoder, and encodes with `QJsonObject encode() const`.
// Required fields must be present, not null and of the right kind; optional
// fields may be absent or null but, when present, must be of the right kind.
// The first problem fails the whole record: the decoder remembers it (with
// the path of the field) and every later read returns a default value, so
// decode() functions need no error checks of their own.
//
// Kinds follow the JSON types: text only from a JSON string; an integer from
// a JSON number with no fractional part that fits in 64 bits; a double from
// any JSON number; a Boolean only from true or false.
class JsonDecoder {
public:
    explicit JsonDecoder(QJsonObject object, QString path = {});

    QString string(const QString& key);
    std::optional<QString> optionalString(const QString& key);
    qint64 integer(const QString& key);
    std::optional<qint64> optionalInteger(const QString& key);
    double number(const QString& key);
    std::optional<double> optionalNumber(const QString& key);
    bool boolean(const QString& key);
    std::optional<bool> optionalBoolean(const QString& key);
    QJsonObject object(const QString& key);
    std::optional<QJsonObject> optionalObject(const QString& key);
    QJsonArray array(const QString& key);
    std::optional<QJsonArray> optionalArray(const QString& key);
    QStringList stringList(const QString& key);
    std::optional<QStringList> optionalStringList(const QString& key);
    bool contains(const QString& key) const; // present and not null

    // A nested record.
    template <typename T> T record(const QString& key);
    template <typename T> std::optional<T> optionalRecord(const QString& key);
    // An array of records; one bad element fails the whole record.
    template <typename T> QList<T> list(const QString& key);
    template <typename T> std::optional<QList<T>> optionalList(const QString& key);

    // Marks the record as failed (first failure wins). For checks a decode()
    // function makes itself, e.g. an unknown enumeration value.
    void fail(const QString& key, const QString& reason);

    bool ok() const { return error_.isEmpty(); }
    // "path.to.field: reason" of the first failure, empty when ok.
    const QString& error() const { return error_; }
    const QJsonObject& json() const { return object_; }

    // Decodes a JSON value as a T; none (with `error` set) on any failure.
    template <typename T>
    static std::optional<T> decodeValue(const QJsonValue& value, QString* error = nullptr,
                                        const QString& path = {});
    // Decodes UTF-8 JSON text as a T; none on malformed text or any failure.
    template <typename T>
    static std::optional<T> decodeData(const QByteArray& json, QString* error = nullptr);

private:
    std::optional<QJsonValue> field(const QString& key, bool required, QJsonValue::Type type,
                                    const char* kind);
    QString fieldPath(const QString& key) const;
    std::optional<qint64> integerField(const QString& key, bool required);
    std::optional<QStringList> stringListField(const QString& key, bool required);

    QJsonObject object_;
    QString path_;
    QString error_;
};

// Encodes a record as compact UTF-8 JSON text.
template <typename T> QByteArray encodeJson(const T& value) {
    return QJsonDocument(value.encode()).toJson(QJsonDocument::Compact);
}

template <typename T>
std::optional<T> JsonDecoder::decodeValue(const QJsonValue& value, QString* error, const QString& path) {
    if (!value.isObject()) {
        if (error)
            *error =
                (path.isEmpty() ? QStringLiteral("<root>") : path) + QStringLiteral(": expected an object");
        return std::nullopt;
    }
    JsonDecoder decoder(value.toObject(), path);
    T result = T::decode(decoder);
    if (!decoder.ok()) {
        if (error)
            *error = decoder.error();
        return std::nullopt;
    }
    return result;
}

template <typename T> std::optional<T> JsonDecoder::decodeData(const QByteArray& json, QString* error) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("<root>: ") + parseError.errorString();
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("<root>: expected an object");
        return std::nullopt;
    }
    return decodeValue<T>(QJsonValue(doc.object()), error);
}

template <typename T> T JsonDecoder::record(const QString& key) {
    const auto value = field(key, true, QJsonValue::Object, "an object");
    if (!value)
        return T{};
    QString err;
    auto decoded = decodeValue<T>(*value, &err, fieldPath(key));
    if (!decoded) {
        if (error_.isEmpty())
            error_ = err;
        return T{};
    }
    return *decoded;
}

template <typename T> std::optional<T> JsonDecoder::optionalRecord(const QString& key) {
    const auto value = field(key, false, QJsonValue::Object, "an object");
    if (!value)
        return std::nullopt;
    QString err;
    auto decoded = decodeValue<T>(*value, &err, fieldPath(key));
    if (!decoded && error_.isEmpty())
        error_ = err;
    return decoded;
}

template <typename T> QList<T> JsonDecoder::list(const QString& key) {
    if (ok() && !contains(key)) {
        field(key, true, QJsonValue::Array, "an array"); // records why: missing or null
        return {};
    }
    return optionalList<T>(key).value_or(QList<T>{});
}

template <typename T> std::optional<QList<T>> JsonDecoder::optionalList(const QString& key) {
    const auto value = field(key, false, QJsonValue::Array, "an array");
    if (!value)
        return std::nullopt;
    QList<T> out;
    const QJsonArray items = value->toArray();
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString err;
        auto decoded = decodeValue<T>(items.at(i), &err, fieldPath(key) + QStringLiteral("[%1]").arg(i));
        if (!decoded) {
            if (error_.isEmpty())
                error_ = err;
            return std::nullopt;
        }
        out.append(std::move(*decoded));
    }
    return out;
}
