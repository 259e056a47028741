#pragma once

#include <QString>
#include <QStringList>

// The localisation of `available` to show a user who prefers `preferred`
// (most wanted first, e.g. "de-AT", "de", "en-US"): for the first preferred
// language that any localisation serves, the exact region if it is available,
// else the bare language. Codes compare without regard to letter case, and
// "-" and "_" are the same separator. Empty when nothing matches.
QString preferredLocalization(const QStringList& available, const QStringList& preferred);
