#include "ConnectionLocationModel.h"

#include <StoredValues.h>

ConnectionLocationModel::ConnectionLocationModel(std::function<int()> vpnStatus,
                                                 std::shared_ptr<KeelDataFetcher> fetcher,
                                                 PreservedPreferences preservedPreference, AppPreferences appPreference)
    : m_vpnStatus(std::move(vpnStatus)), m_fetcher(std::move(fetcher)),
      m_preservedPreference(std::move(preservedPreference)), m_appPreference(std::move(appPreference)) {}

ConnectionLocationModel::ServerPtr ConnectionLocationModel::server() const {
    const int status = m_vpnStatus ? m_vpnStatus() : 0;
    if (status == 2 || status == 3) {
        const auto last = m_appPreference.lastConnection();
        return last ? last->server : nullptr;
    }
    return StoredValues(m_appPreference.defaults())
        .codable<ServerPtr>(QString::fromLatin1(AppPreferences::RecommendedServerKey));
}

bool ConnectionLocationModel::isFavorite(const ServerPtr& server) const {
    if (!server)
        return false;
    for (const ServerPtr& favorite : m_preservedPreference.favorites()) {
        if (favorite->id == server->id)
            return true;
    }
    return false;
}

QString ConnectionLocationModel::favoriteImage() const {
    return isFavorite(server()) ? QStringLiteral("LocationsFavoriteFilled")
                                : QStringLiteral("LocationsFavoriteUnfilledHovered");
}

void ConnectionLocationModel::toggleFavorite() const {
    const ServerPtr shown = server();
    if (!shown || !m_fetcher)
        return;
    if (isFavorite(shown)) {
        m_fetcher->removeFavorite(shown);
        return;
    }
    const bool connected = m_vpnStatus && m_vpnStatus() == 3;
    m_fetcher->addFavorite(shown, connected ? KeelDataFetcher::FavoriteSource::Connected
                                            : KeelDataFetcher::FavoriteSource::Disconnected);
}
