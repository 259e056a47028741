#pragma once

#include "Clock.h"

#include <QDate>
#include <QLocale>
#include <QVariant>

// Date texts. The formats are built anew on every call, in the given locale
// (the user's by default).
namespace DateValueTransformers {

// "AddonDateTransformer": a "yyyy-MM-dd" text written as "dd MMM, yyyy"
// ("2024-03-05" gives "05 Mar, 2024" in English); the empty text for a text
// that is no such date and for anything but a text.
QVariant addonDate(const QVariant& value, const QLocale& locale = QLocale());

// "TimeAgoValueTransformer": a date (QDate, or QDateTime taken in local
// time) in the locale's long form without the weekday ("March 5, 2024"), or
// the localised "Today", "Yesterday" or "Tomorrow" when it is one of those
// days from `today`; nothing for anything but a date.
QVariant timeAgo(const QVariant& value, const QDate& today, const QLocale& locale = QLocale());
// Relative to the clock's local date.
QVariant timeAgo(const QVariant& value, Clock& clock = Clock::defaultClock());

} // namespace DateValueTransformers
