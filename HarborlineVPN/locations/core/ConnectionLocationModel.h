#pragma once

#include <AppPreferences.h>
#include <KeelDataFetcher.h>
#include <KeelManagerProtocol.h>
#include <PreservedPreferences.h>

#include <functional>
#include <memory>

// The location the dashboard shows (the one connected to, or the
// recommended one) and its favourite star.
class ConnectionLocationModel {
public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    ConnectionLocationModel(std::function<int()> vpnStatus, std::shared_ptr<KeelDataFetcher> fetcher,
                            PreservedPreferences preservedPreference = PreservedPreferences(),
                            AppPreferences appPreference = AppPreferences());

    // Connecting or connected: the last connection's location; otherwise
    // the recommended one; none when that is not stored.
    ServerPtr server() const;
    // "LocationsFavoriteFilled" when the shown location is among the stored
    // favourites, else "LocationsFavoriteUnfilledHovered".
    QString favoriteImage() const;
    // Adds the shown location to the favourites, or removes it when it is
    // one already (decided by the stored favourites, not the row's flag).
    void toggleFavorite() const;

private:
    bool isFavorite(const ServerPtr& server) const;

    std::function<int()> m_vpnStatus;
    std::shared_ptr<KeelDataFetcher> m_fetcher;
    PreservedPreferences m_preservedPreference;
    AppPreferences m_appPreference;
};
