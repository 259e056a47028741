#pragma once

#include <KeelDataFetcher.h>

#include <functional>
#include <memory>

// The countries for the settings location chooser (the auto-connect
// location), as the data fetcher delivers them.
class SettingsLocationModel {
public:
    using ServerList = KeelDataFetcher::ServerList;
    using Completion = std::function<void(ServerList rows, bool failed)>;

    explicit SettingsLocationModel(std::shared_ptr<KeelDataFetcher> fetcher = nullptr);

    void getCountries(Completion completion) const;

    // `rows` by name with plain text ordering (upper case before lower case).
    static ServerList sortedByName(ServerList rows);

private:
    std::shared_ptr<KeelDataFetcher> m_fetcher;
};

// Who receives the location picked in the chooser.
class SettingsLocationSelectionDelegate {
public:
    virtual ~SettingsLocationSelectionDelegate() = default;
    virtual void setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) = 0;
};
