#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// The settings file: UTF-8 JSON in which every value carries its kind, so
// that a reload gives back exactly what was stored.
//
//   {"format": "HarborlineVPN user defaults", "version": 1,
//    "values": {"key": {"<kind>": <payload>}, ...}}
//
// kinds and payloads: "data" base64 text; "text" text; "integer" decimal text
// (all 64 bits survive, unlike a JSON number); "double" a JSON number, or
// "nan", "inf", "-inf"; "boolean" true/false; "date" ISO-8601 UTC text with
// milliseconds; "array" a JSON array of typed values; "dictionary" a JSON
// object of typed values; "null" null (the placeholder inside arrays).
namespace DefaultsFileFormat {

// `values` must already be in the stored form (see DefaultsValue).
QByteArray encode(const QVariantMap& values);

// None, with `error` set, unless the whole file is well formed.
std::optional<QVariantMap> decode(const QByteArray& file, QString* error);

} // namespace DefaultsFileFormat
