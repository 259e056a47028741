#include "VersionComparison.h"

#include "BundleInfo.h"

namespace {

// The digit run starting at `i`, without leading zeros.
QStringView digitRun(const QString& text, qsizetype& i) {
    const qsizetype start = i;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    QStringView run = QStringView(text).mid(start, i - start);
    while (run.size() > 1 && run.front() == QLatin1Char('0'))
        run = run.mid(1);
    return run;
}

} // namespace

int VersionComparison::compare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const QStringView left = digitRun(a, i);
            const QStringView right = digitRun(b, j);
            if (left.size() != right.size())
                return left.size() < right.size() ? -1 : 1;
            if (const int order = left.compare(right); order != 0)
                return order < 0 ? -1 : 1;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int compareVersions(const QString& offered, const QString& forcedTill, const QString& running) {
    if (VersionComparison::compare(offered, running) <= 0)
        return VersionComparison::UpToDate;
    return VersionComparison::compare(forcedTill, running) >= 0 ? VersionComparison::Forced
                                                                : VersionComparison::Optional;
}

int compareVersions(const QString& offered, const QString& forcedTill) {
    return compareVersions(offered, forcedTill,
                           BundleInfo::main().value(QString::fromLatin1(BundleInfo::ShortVersionKey)));
}
