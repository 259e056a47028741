#include "DefaultsValue.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <limits>

namespace DefaultsValue {

namespace {

// Dates travel through the file as ISO-8601 text, which only covers these years.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::optional<QVariant> normalizedList(const QVariantList& items, QString* why) {
    QVariantList out;
    out.reserve(items.size());
    for (const QVariant& item : items) {
        auto value = normalized(item, true, why);
        if (!value)
            return std::nullopt;
        out.append(std::move(*value));
    }
    return QVariant(out);
}

template <typename Map> std::optional<QVariant> normalizedMap(const Map& map, QString* why) {
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        auto value = normalized(it.value(), true, why);
        if (!value)
            return std::nullopt;
        out.insert(it.key(), std::move(*value));
    }
    return QVariant(out);
}

std::optional<QVariant> refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

QVariant nullPlaceholder() {
    return QVariant::fromValue(nullptr);
}

bool isNullPlaceholder(const QVariant& value) {
    return value.typeId() == QMetaType::Nullptr;
}

std::optional<Kind> kindOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return Kind::Data;
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::LongLong:
        return Kind::Integer;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::QVariantList:
        return Kind::Array;
    case QMetaType::QVariantMap:
        return Kind::Dictionary;
    case QMetaType::Nullptr:
        return Kind::NullPlaceholder;
    default:
        return std::nullopt;
    }
}

std::optional<QVariant> normalized(const QVariant& value, bool nested, QString* why) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        if (!nested)
            return refuse(why, QStringLiteral("a null value is only kept inside an array or dictionary"));
        return nullPlaceholder();
    case QMetaType::QByteArray:
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
            return refuse(why, QStringLiteral("an unsigned integer beyond the 64-bit signed range"));
        }
        return QVariant(static_cast<qlonglong>(number));
    }
    case QMetaType::Float:
        return QVariant(static_cast<double>(value.toFloat()));
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return refuse(why, QStringLiteral("an invalid date"));
        const QDateTime utc = date.toUTC();
        if (utc.date().year() < kFirstYear || utc.date().year() > kLastYear) {
            return refuse(why, QStringLiteral("a date outside the years 1 to 9999"));
        }
        return QVariant(utc);
    }
    case QMetaType::QVariantList:
        return normalizedList(value.toList(), why);
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QString& text : value.toStringList())
            items.append(text);
        return QVariant(items);
    }
    case QMetaType::QByteArrayList: {
        QVariantList items;
        for (const QByteArray& data : value.value<QByteArrayList>())
            items.append(data);
        return QVariant(items);
    }
    case QMetaType::QVariantMap:
        return normalizedMap(value.toMap(), why);
    case QMetaType::QVariantHash:
        return normalizedMap(value.toHash(), why);
    default:
        return refuse(why, QStringLiteral("a value of type %1").arg(QLatin1String(value.typeName())));
    }
}

} // namespace DefaultsValue
