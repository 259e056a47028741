#pragma once

#include <QString>

// Version texts compared as the update check compares them: over the whole
// text, without locale, with each run of digits compared by its number
// ("1.10" is newer than "1.9", "2.3.10" newer than "2.3.1").
namespace VersionComparison {

// What compareVersions() finds.
inline constexpr int Optional = 0;
inline constexpr int Forced = 1;
inline constexpr int UpToDate = 2;

// Negative, zero or positive as `a` orders before, with or after `b`.
int compare(const QString& a, const QString& b);

} // namespace VersionComparison

// The offer of `offered` for the running version `running`, where versions
// up to `forcedTill` must update: UpToDate (2) when `offered` is not newer
// than `running`; otherwise Forced (1) when `forcedTill` is not older than
// `running`, else Optional (0).
int compareVersions(const QString& offered, const QString& forcedTill, const QString& running);
// The same for the running application's short version.
int compareVersions(const QString& offered, const QString& forcedTill);
