#pragma once

#include "JsonDecoder.h"
#include "UserDefaults.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

// How one stored record is held by its users: plain records as an optional
// value, shared records (the location rows) as a shared pointer, where a null
// pointer means none.
template <typename T> struct StoredRecordTraits {
    using Record = T;
    using Optional = std::optional<T>;
    static const Record* get(const Optional& value) { return value ? &*value : nullptr; }
    static Optional make(Record&& record) { return Optional(std::move(record)); }
};

template <typename T> struct StoredRecordTraits<std::shared_ptr<T>> {
    using Record = T;
    using Optional = std::shared_ptr<T>;
    static const Record* get(const Optional& value) { return value.get(); }
    static Optional make(Record&& record) { return std::make_shared<T>(std::move(record)); }
};

template <typename T> using StoredOptional = typename StoredRecordTraits<T>::Optional;

// JSON records and record lists in the user-defaults store.
//
// One record is stored as one data object holding its compact JSON encoding;
// an absent record is stored as the JSON text null (the key stays). A list is
// stored as an array with one data object per element, in list order; an
// element that cannot be encoded (a null shared record) becomes the null
// placeholder at its index. Nothing else is stored beside the values.
//
// Reading never reports an error: an absent key, a value of another kind or
// data that does not decode read as none. In a list, elements that are not
// data or do not decode are skipped, so one bad element never hides the rest;
// a list whose elements all fail reads as an empty list, not as none.
//
// T is a record with `static T decode(JsonDecoder&)` and
// `QJsonObject encode() const`, or a std::shared_ptr to one.
class StoredValues {
public:
    explicit StoredValues(UserDefaults& defaults = UserDefaults::standard()) : m_defaults(defaults) {}

    template <typename T> void setCodable(const StoredOptional<T>& value, const QString& key) const {
        const auto* record = StoredRecordTraits<T>::get(value);
        m_defaults.setData(key, record ? encodeJson(*record) : QByteArrayLiteral("null"));
    }

    template <typename T> StoredOptional<T> codable(const QString& key) const {
        const std::optional<QByteArray> data = m_defaults.data(key);
        if (!data)
            return {};
        return decode<T>(*data, key);
    }

    template <typename T>
    void setCodableArray(const std::optional<QList<T>>& values, const QString& key) const {
        if (!values) {
            m_defaults.remove(key);
            return;
        }
        QVariantList items;
        items.reserve(values->size());
        for (const T& value : *values) {
            const StoredOptional<T> element = asOptional<T>(value);
            const auto* record = StoredRecordTraits<T>::get(element);
            items.append(record ? QVariant(encodeJson(*record)) : nullPlaceholder());
        }
        m_defaults.set(key, items);
    }

    template <typename T> std::optional<QList<T>> codableArray(const QString& key) const {
        const std::optional<QVariantList> items = m_defaults.array(key);
        if (!items)
            return std::nullopt;
        QList<T> out;
        out.reserve(items->size());
        int skipped = 0;
        for (const QVariant& item : *items) {
            if (item.typeId() != QMetaType::QByteArray) {
                ++skipped;
                continue;
            }
            auto decoded = decode<T>(item.toByteArray(), key);
            if (!StoredRecordTraits<T>::get(decoded)) {
                ++skipped;
                continue;
            }
            out.append(asElement<T>(std::move(decoded)));
        }
        if (skipped > 0)
            reportSkippedElements(key, skipped);
        return out;
    }

    UserDefaults& defaults() const { return m_defaults; }

private:
    template <typename T> static StoredOptional<T> decode(const QByteArray& data, const QString& key) {
        using Record = typename StoredRecordTraits<T>::Record;
        QString error;
        std::optional<Record> record = JsonDecoder::decodeData<Record>(data, &error);
        if (!record) {
            // A stored null is how an absent record is written; only other
            // failures are worth a line.
            if (data != "null")
                reportUndecodable(key, error);
            return {};
        }
        return StoredRecordTraits<T>::make(std::move(*record));
    }

    // A list element seen as an optional record and back: a shared record is
    // its own optional form, a plain one is wrapped.
    template <typename T> static StoredOptional<T> asOptional(const T& value) {
        return StoredOptional<T>(value);
    }
    template <typename T> static T asElement(StoredOptional<T>&& value) {
        if constexpr (std::is_same_v<T, StoredOptional<T>>) {
            return std::move(value);
        } else {
            return std::move(*value);
        }
    }

    static QVariant nullPlaceholder();
    static void reportUndecodable(const QString& key, const QString& error);
    static void reportSkippedElements(const QString& key, int count);

    UserDefaults& m_defaults;
};
