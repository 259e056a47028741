#pragma once

#include <JsonDecoder.h>

#include <QString>
#include <QStringList>

// One user-visible text of a notification in each language the service
// writes: "en" is required, every other language falls back to it.
struct NotificationStringTranslation {
    QString en, fr, de, es, ru, tr, pt, ja, it, nl, ko, zh;

    static NotificationStringTranslation decode(JsonDecoder& decoder);

    // The text for the first of `preferredLocalizations` ("de", "pt-BR",
    // "zh-Hans", ...): English for any other name, for an empty list, and
    // where the chosen language's text is empty.
    QString text(const QStringList& preferredLocalizations) const;
    // The text for the application's current localisations.
    QString localizedText() const;

    // The application's localisations in the order of the user's languages.
    static QStringList preferredLocalizations();
};
