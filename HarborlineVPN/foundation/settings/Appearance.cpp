#include "Appearance.h"

#include "L10n.h"

std::optional<Appearance> appearanceFromRawValue(qint64 rawValue) {
    switch (rawValue) {
    case 0:
        return Appearance::systemDefault;
    case 1:
        return Appearance::light;
    case 2:
        return Appearance::dark;
    default:
        return std::nullopt;
    }
}

QString localizedTitle(Appearance appearance) {
    switch (appearance) {
    case Appearance::systemDefault:
        return L10n::text("appearance.system.default");
    case Appearance::light:
        return L10n::text("appearance.light");
    case Appearance::dark:
        return L10n::text("appearance.dark");
    }
    return {};
}

const QStringList& appearanceTitles() {
    static const QStringList titles{localizedTitle(Appearance::systemDefault),
                                    localizedTitle(Appearance::light), localizedTitle(Appearance::dark)};
    return titles;
}
