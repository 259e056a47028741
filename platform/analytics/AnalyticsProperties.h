#pragma once

#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The value types an analytics property may hold, and their JSON form.
//
// Property values are: text (QString), Booleans, whole and floating-point
// numbers, dates (QDateTime), web addresses (QUrl), none (a null or invalid
// QVariant), and lists (QVariantList, QStringList) and dictionaries
// (QVariantMap) of such values. Anything else (records, byte arrays,
// objects) is not a property value.
class AnalyticsProperties {
public:
    static bool isPropertyValue(const QVariant& value);

    // `properties` when every value is a property value, none otherwise.
    static std::optional<QVariantMap> convert(const QVariantMap& properties);

    // The JSON form of a property value: dates as ISO 8601 text in UTC with
    // milliseconds, addresses as their text, none as null.
    static QJsonValue toJson(const QVariant& value);
};
