#pragma once

#include "JsonDecoder.h"

#include <QStringList>

#include <concepts>

// A reply record that may travel as the body of a reply envelope. Besides
// the decoding every record has, it names its coding keys (the JSON keys it
// knows), so that the envelope can tell a body that holds none of them (an
// empty body) from a body that holds a broken record.
template <typename T>
concept EmptyObjectRepresentable = requires(JsonDecoder& decoder) {
    { T::decode(decoder) } -> std::same_as<T>;
    { T::codingKeys() } -> std::convertible_to<QStringList>;
};

// Whether `object` holds at least one of the record's coding keys.
template <EmptyObjectRepresentable T> bool holdsAnyCodingKey(const QJsonObject& object) {
    const QStringList keys = T::codingKeys();
    for (const QString& key : keys) {
        if (object.contains(key))
            return true;
    }
    return false;
}
