#include "SettingsLocationModel.h"

#include <algorithm>

SettingsLocationModel::SettingsLocationModel(std::shared_ptr<KeelDataFetcher> fetcher)
    : m_fetcher(fetcher ? std::move(fetcher) : KeelDataFetcher::makeDefault()) {}

void SettingsLocationModel::getCountries(Completion completion) const {
    m_fetcher->eventTracker().mixpanel().time(EventTracker::eventName(AnalyticsEvent::AppLocationLoadTime));
    m_fetcher->fetchCountries(m_fetcher->appPreference().countries(), std::move(completion));
}

SettingsLocationModel::ServerList SettingsLocationModel::sortedByName(ServerList rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    return rows;
}
