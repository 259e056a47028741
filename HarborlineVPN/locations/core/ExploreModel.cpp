#include "ExploreModel.h"

#include <QLocale>

ExploreModel::ExploreModel(std::function<PreservedPreferences()> preference) : m_preference(std::move(preference)) {}

QString ExploreModel::format(const QDateTime& date) {
    // English month names whatever the system's language, like the rest of
    // the line; "yyyy" is the calendar year (not the week-based one).
    return QLocale(QLocale::English).toString(date.toLocalTime(), QStringLiteral("MMMM dd, yyyy HH:mm"));
}

QString ExploreModel::lastPing() const {
    const PreservedPreferences preference = m_preference ? m_preference() : PreservedPreferences();
    const auto pingedAt = preference.pingedAt();
    return pingedAt ? format(*pingedAt) : QStringLiteral("N/A");
}
