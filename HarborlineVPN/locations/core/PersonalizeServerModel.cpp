#include "PersonalizeServerModel.h"

PersonalizeServerModel::PersonalizeServerModel(PreservedPreferences preservedPreference, AppPreferences appPreference)
    : m_preservedPreference(std::move(preservedPreference)), m_appPreference(std::move(appPreference)) {}

void PersonalizeServerModel::update(bool rating) {
    if (!m_preservedPreference.enablePersonaliseServer())
        return;
    const std::optional<LastConnection> last = m_appPreference.lastConnection();
    if (!last || !last->server)
        return;
    const QString identifier = last->nasIdentifier.value_or(QString());
    if (identifier.isEmpty())
        return;
    const QString country = last->server->code;
    PreservedPreferences::PersonalizeServers stored = m_preservedPreference.personalizeServer().value_or(
        PreservedPreferences::PersonalizeServers());
    QList<PersonalizeServer> servers = stored.value(country);
    servers.removeIf([&](const PersonalizeServer& server) { return server.identifier == identifier; });
    servers.append(PersonalizeServer{identifier, rating});
    // Bounded: the oldest verdicts go first.
    while (servers.size() > MaxPerCountry)
        servers.removeFirst();
    stored.insert(country, servers);
    m_preservedPreference.setPersonalizeServer(stored);
}

std::optional<bool> PersonalizeServerModel::verdict() const {
    const std::optional<LastConnection> last = m_appPreference.lastConnection();
    if (!last || !last->server || !last->nasIdentifier)
        return std::nullopt;
    const auto stored = m_preservedPreference.personalizeServer();
    if (!stored)
        return std::nullopt;
    for (const PersonalizeServer& server : stored->value(last->server->code)) {
        if (server.identifier == *last->nasIdentifier)
            return server.liked;
    }
    return std::nullopt;
}

bool PersonalizeServerModel::personalizedServer() const {
    return verdict().value_or(false);
}
