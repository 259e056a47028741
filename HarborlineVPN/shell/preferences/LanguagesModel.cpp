#include "LanguagesModel.h"

#include <QLocale>

LanguagesModel::LanguagesModel(AppPreferences appPreferences, QStringList codes, QObject* parent)
    : QObject(parent), m_appPreferences(std::move(appPreferences)) {
    const QString preferred = m_appPreferences.preferredLanguageCode();
    for (const QString& code : codes) {
        const QString name = displayName(code);
        if (name.isEmpty()) {
            continue;
        }
        m_languages.append(Language{code, name, code == preferred});
    }
}

QString LanguagesModel::displayName(const QString& code) {
    const QLocale locale(code);
    if (code.isEmpty() || locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        return {};
    }
    const QString english = QLocale::languageToString(locale.language());
    const QString own = locale.nativeLanguageName();
    return own.isEmpty() ? english : english + QStringLiteral(" - ") + own;
}

int LanguagesModel::currentRow() const {
    for (int row = 0; row < m_languages.size(); ++row) {
        if (m_languages.at(row).selected) {
            return row;
        }
    }
    return -1;
}

void LanguagesModel::setSelectedRow(int row) {
    m_selected = row;
    const bool enable = row >= 0 && row < m_languages.size() && !m_languages.at(row).selected;
    if (enable != m_enableChange) {
        m_enableChange = enable;
        emit enableChangeButtonChanged(enable);
    }
}

bool LanguagesModel::change() {
    if (!m_enableChange) {
        return false;
    }
    m_appPreferences.defaults().setString(QString::fromLatin1(AppPreferences::PreferredLanguageCodeKey),
                                          m_languages.at(m_selected).code);
    return true;
}
