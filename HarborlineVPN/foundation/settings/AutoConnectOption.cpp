#include "AutoConnectOption.h"

#include "L10n.h"

QString AutoConnectOption::rawValue() const {
    switch (m_value) {
    case AutoSelect:
        return QStringLiteral("AutoSelect");
    case Recommended:
        return QStringLiteral("Recommended");
    case LastConnected:
        return QStringLiteral("LastConnected");
    case Location:
        return QStringLiteral("Location");
    }
    return {};
}

QString AutoConnectOption::titleKey() const {
    switch (m_value) {
    case AutoSelect:
    case Recommended:
        return QStringLiteral("general.recommendedlocation.title");
    case LastConnected:
        return QStringLiteral("general.recentlyconnectedlocation.title");
    case Location:
        return QStringLiteral("general.specificlocation.title");
    }
    return {};
}

QString AutoConnectOption::localizedTitle() const {
    return L10n::text(titleKey());
}

std::optional<AutoConnectOption> AutoConnectOption::fromRawValue(const QString& text) {
    for (AutoConnectOption option : allCases()) {
        if (option.rawValue() == text)
            return option;
    }
    return std::nullopt;
}

AutoConnectOption AutoConnectOption::fromLocalizedTitle(const QString& title) {
    for (AutoConnectOption option : allCases()) {
        if (option.localizedTitle() == title)
            return option;
    }
    return AutoSelect;
}

const QStringList& AutoConnectOption::localizedTitles() {
    static const QStringList titles = [] {
        QStringList list;
        for (AutoConnectOption option : allCases())
            list.append(option.localizedTitle());
        return list;
    }();
    return titles;
}

const QList<AutoConnectOption>& AutoConnectOption::allCases() {
    static const QList<AutoConnectOption> cases{AutoSelect, Recommended, LastConnected, Location};
    return cases;
}
