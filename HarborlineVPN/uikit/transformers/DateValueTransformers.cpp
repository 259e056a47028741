#include "DateValueTransformers.h"

#include "L10n.h"
#include "TransformerInputs.h"

#include <QDateTime>
#include <QRegularExpression>

namespace DateValueTransformers {

namespace {

std::optional<QDate> dateOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDate>() && value.toDate().isValid())
        return value.toDate();
    if (value.metaType() == QMetaType::fromType<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().toLocalTime().date();
    return std::nullopt;
}

// The locale's long date format without its weekday.
QString longFormatWithoutWeekday(const QLocale& locale) {
    static const QRegularExpression weekday(QStringLiteral("[,\\x{060C}]?\\s*d{4}[,\\x{060C}]?\\s*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(weekday, QStringLiteral(" "));
    return format.trimmed();
}

} // namespace

QVariant addonDate(const QVariant& value, const QLocale& locale) {
    const auto text = TransformerInputs::text(value);
    if (!text)
        return QString();
    const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    return locale.toString(date, QStringLiteral("dd MMM, yyyy"));
}

QVariant timeAgo(const QVariant& value, const QDate& today, const QLocale& locale) {
    const auto date = dateOf(value);
    if (!date)
        return {};
    const qint64 days = today.daysTo(*date);
    if (days == 0)
        return L10n::text("date.relative.today");
    if (days == -1)
        return L10n::text("date.relative.yesterday");
    if (days == 1)
        return L10n::text("date.relative.tomorrow");
    return locale.toString(*date, longFormatWithoutWeekday(locale));
}

QVariant timeAgo(const QVariant& value, Clock& clock) {
    return timeAgo(value, clock.now().toLocalTime().date());
}

} // namespace DateValueTransformers
