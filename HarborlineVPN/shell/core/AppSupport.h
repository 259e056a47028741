#pragma once

#include <QDateTime>
#include <QString>

// Small helpers that several screens share.
namespace AppSupport {

// The application's own data folder (the data store, the rating flow's
// files): the data store's folder, named after the application's bundle
// identifier. Not created here.
QString appSupportDirectory();

// The number of whole weeks between `now` and `date`, whichever comes
// first: 10 days in the past or in the future are both 1.
qint64 weekOfMonth(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());

} // namespace AppSupport
