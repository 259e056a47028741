#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What to connect to automatically, stored as its raw text: "AutoSelect",
// "Recommended", "LastConnected" or "Location". The first two share one
// title, so the settings pane offers three distinct titles for four cases.
class AutoConnectOption {
public:
    enum Value { AutoSelect, Recommended, LastConnected, Location };

    constexpr AutoConnectOption(Value value = AutoSelect) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    // The localisation key of the title.
    QString titleKey() const;
    QString localizedTitle() const;

    // The case whose raw text equals `text` exactly; none for any other text.
    static std::optional<AutoConnectOption> fromRawValue(const QString& text);
    // The first case, in declaration order, whose localised title equals
    // `title`; AutoSelect when none does (so the shared title gives AutoSelect).
    static AutoConnectOption fromLocalizedTitle(const QString& title);
    // The four titles in case order, looked up once on first use.
    static const QStringList& localizedTitles();

    static const QList<AutoConnectOption>& allCases();

private:
    Value m_value;
};
