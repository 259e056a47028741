#pragma once

#include <QDateTime>
#include <QString>

// How long ago a notification was made, as a card shows it: "1 minute ago",
// "3 hours ago", "2 weeks ago"; a date ahead of `now` (a clock set wrong)
// reads "in 5 seconds". Whole units, truncated; any two dates give a text,
// however far apart.
namespace RelativeAgeText {

QString between(const QDateTime& date, const QDateTime& now);
// The same for a difference of `seconds` (date to now).
QString ofSeconds(qint64 seconds);

} // namespace RelativeAgeText
