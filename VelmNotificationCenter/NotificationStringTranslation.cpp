#include "NotificationStringTranslation.h"

#include <L10n.h>

#include <QLocale>

NotificationStringTranslation NotificationStringTranslation::decode(JsonDecoder& decoder) {
    NotificationStringTranslation t;
    t.en = decoder.string(QStringLiteral("en"));
    auto other = [&](const char* key) {
        return decoder.optionalString(QString::fromLatin1(key)).value_or(t.en);
    };
    t.fr = other("fr");
    t.de = other("de");
    t.es = other("es");
    t.ru = other("ru");
    t.tr = other("tr");
    t.pt = other("pt");
    t.ja = other("ja");
    t.it = other("it");
    t.nl = other("nl");
    t.ko = other("ko");
    t.zh = other("zh");
    return t;
}

QString NotificationStringTranslation::text(const QStringList& preferredLocalizations) const {
    if (preferredLocalizations.isEmpty())
        return en;
    const QString& first = preferredLocalizations.first();
    const struct {
        const char* name;
        const QString* text;
    } table[] = {{"zh-Hans", &zh}, {"de", &de}, {"en", &en}, {"es", &es}, {"fr", &fr}, {"it", &it},
                 {"ja", &ja},      {"ko", &ko}, {"nl", &nl}, {"pt-BR", &pt}, {"ru", &ru}, {"tr", &tr}};
    for (const auto& entry : table) {
        if (first == QLatin1String(entry.name))
            return entry.text->isEmpty() ? en : *entry.text;
    }
    return en;
}

QString NotificationStringTranslation::localizedText() const {
    return text(preferredLocalizations());
}

QStringList NotificationStringTranslation::preferredLocalizations() {
    // Our tables are named "de", "pt_BR", "zh_Hans"; the names compared above
    // are written with a hyphen.
    QStringList available = L10n::availableLanguages();
    for (QString& name : available)
        name.replace(QLatin1Char('_'), QLatin1Char('-'));
    QStringList ordered;
    for (QString wanted : QLocale::system().uiLanguages()) {
        wanted.replace(QLatin1Char('_'), QLatin1Char('-'));
        const QString base = wanted.section(QLatin1Char('-'), 0, 0);
        for (const QString& candidate : {wanted, base}) {
            if (available.contains(candidate) && !ordered.contains(candidate))
                ordered.append(candidate);
        }
    }
    // None of the user's languages: the development language.
    if (ordered.isEmpty())
        ordered.append(QStringLiteral("en"));
    return ordered;
}
