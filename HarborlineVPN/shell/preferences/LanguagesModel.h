#pragma once

#include <AppPreferences.h>

#include <QList>
#include <QObject>
#include <QString>

// The language picker: the languages the application ships, each named in
// English and in itself ("German - Deutsch"), the one in use marked. Change
// is possible only for another language; it stores the choice under
// "AppPreference.preferredLanguageCode". Main thread.
class LanguagesModel : public QObject {
    Q_OBJECT
public:
    struct Language {
        QString code;
        QString name;
        bool selected = false;
    };

    // `codes`: the shipped languages, in order (L10n::availableLanguages()).
    LanguagesModel(AppPreferences appPreferences, QStringList codes, QObject* parent = nullptr);

    const QList<Language>& languages() const { return m_languages; }
    // The row of the language in use; -1 when none is.
    int currentRow() const;

    // -1 for no selection.
    void setSelectedRow(int row);
    int selectedRow() const { return m_selected; }
    bool enableChangeButton() const { return m_enableChange; }

    // Stores the selected language; false (nothing stored) when the
    // selection is not another language.
    bool change();

    // "German - Deutsch"; the English name alone when the language has no
    // name of its own; empty for a code that names no language.
    static QString displayName(const QString& code);

signals:
    void enableChangeButtonChanged(bool enabled);

private:
    AppPreferences m_appPreferences;
    QList<Language> m_languages;
    int m_selected = -1;
    bool m_enableChange = false;
};
