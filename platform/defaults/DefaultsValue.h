#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The kinds of value the user-defaults store keeps, and the one form each
// takes in memory: data (QByteArray), text (QString), integer (qlonglong),
// double, Boolean, date (QDateTime in UTC), array (QVariantList), dictionary
// (QVariantMap) and, inside arrays and dictionaries only, the null
// placeholder (a QVariant holding nullptr).
namespace DefaultsValue {

enum class Kind { Data, Text, Integer, Double, Boolean, Date, Array, Dictionary, NullPlaceholder };

// The kind of a value already in its stored form.
std::optional<Kind> kindOf(const QVariant& value);

// `value` in its stored form: every integer type becomes qlonglong, float
// becomes double, a string or byte-array list becomes an array, a hash a
// dictionary, a date UTC. None, with `why` set, for a value the store cannot
// keep (another type, an invalid date, an unsigned number beyond 64-bit
// signed range). `nested` allows the null placeholder (and reads an invalid
// QVariant as one).
std::optional<QVariant> normalized(const QVariant& value, bool nested, QString* why);

QVariant nullPlaceholder();
bool isNullPlaceholder(const QVariant& value);

} // namespace DefaultsValue
