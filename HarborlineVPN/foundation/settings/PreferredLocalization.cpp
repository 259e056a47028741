#include "PreferredLocalization.h"

namespace {

QString normalized(QString code) {
    code.replace(QLatin1Char('_'), QLatin1Char('-'));
    return code.toLower();
}

QString languageOf(const QString& normalizedCode) {
    return normalizedCode.section(QLatin1Char('-'), 0, 0);
}

} // namespace

QString preferredLocalization(const QStringList& available, const QStringList& preferred) {
    for (const QString& wanted : preferred) {
        const QString code = normalized(wanted);
        if (code.isEmpty())
            continue;
        for (const QString& candidate : available) {
            if (normalized(candidate) == code)
                return candidate;
        }
        const QString language = languageOf(code);
        for (const QString& candidate : available) {
            if (normalized(candidate) == language)
                return candidate;
        }
        for (const QString& candidate : available) {
            if (languageOf(normalized(candidate)) == language)
                return candidate;
        }
    }
    return {};
}
