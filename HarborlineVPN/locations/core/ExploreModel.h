#pragma once

#include <PreservedPreferences.h>

#include <QString>

#include <functional>

// When the servers' latencies were last measured, as the explore screen
// shows it.
class ExploreModel {
public:
    explicit ExploreModel(std::function<PreservedPreferences()> preference = nullptr);

    // The stored "pingedAt" as "MMMM dd, yyyy HH:mm" in local time (the
    // calendar year, a 24-hour clock); "N/A" when none is stored.
    QString lastPing() const;
    static QString format(const QDateTime& date);

private:
    std::function<PreservedPreferences()> m_preference;
};
