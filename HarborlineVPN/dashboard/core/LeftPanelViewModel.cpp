#include "LeftPanelViewModel.h"

#include <AccountCheck.h>
#include <AlertEnvironment.h>
#include <ConnectRefusalAlerts.h>
#include <DialogAlertPresenter.h>
#include <KeelDataFetcher.h>
#include <L10n.h>
#include <LocationConnector.h>
#include <ScreenNotificationNames.h>
#include <UserAuthentication.h>

#include <QCoreApplication>
#include <QThread>

LeftPanelViewModel::LeftPanelViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_dedicatedIpSection{L10n::text("left.panel.dedicatedIp.section.title"),
                           QStringLiteral("LocationLeftPanelDedicatedIP")},
      m_fastestServerSection{L10n::text("left.panel.recommended.server.section.title"),
                             QStringLiteral("LocationsLeftPanelFastestServer")},
      m_recentSection{L10n::text("left.panel.recent.section.title"),
                      QStringLiteral("LocationsLeftPanelRecentlyConnected")},
      m_favoriteSection{L10n::text("left.panel.favorite.section.title"),
                        QStringLiteral("LocationsLeftPanelFavoritesHeading")},
      m_emptyRecents(L10n::text("empty.recents")), m_emptyFavorites(L10n::text("empty.favorites")),
      m_enablePing(preference().enablePing()) {
    observe();
}

PreservedPreferences LeftPanelViewModel::preference() const {
    return m_dependencies.preference ? m_dependencies.preference() : PreservedPreferences();
}

Keel LeftPanelViewModel::keel() const {
    return m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
}

void LeftPanelViewModel::onMain(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void LeftPanelViewModel::observe() {
    NotificationCenter& center = m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter();
    const auto on = [&](const char* name, std::function<void()> handler) {
        m_observations.push_back(center.addObserver(
            QString::fromLatin1(name), [this, handler](const Notification&) { onMain(handler); }));
    };
    const auto rebuild = [this] { buildContent(); };
    on(KeelDataFetcherTypes::RecentsUpdatedNotification, rebuild);
    on(KeelDataFetcher::FavoritesUpdatedNotification, rebuild);
    on(ScreenNotificationNames::EnablePingChangedNotification, [this] { setEnablePing(preference().enablePing()); });
    on(PreservedPreferences::PreferencesRefreshedNotification, [this] {
        setEnablePing(preference().enablePing());
        buildContent();
    });
    on(UserAuthentication::VPNAccountDidChangeNotification, rebuild);
    on(Keel::RecommendedServerUpdatedNotification, rebuild);
    on(PreservedPreferences::DedicatedIpUpdatedNotification, rebuild);
}

void LeftPanelViewModel::setEnablePing(bool enablePing) {
    if (m_enablePing == enablePing)
        return;
    m_enablePing = enablePing;
    emit enablePingChanged(enablePing);
}

void LeftPanelViewModel::buildContent() {
    const PreservedPreferences preferences = preference();
    QList<Entry> content;
    content.append(Entry{Entry::Kind::Header, m_favoriteSection, {}, nullptr});
    const PreservedPreferences::ServerList favorites = preferences.favorites();
    if (favorites.isEmpty())
        content.append(Entry{Entry::Kind::EmptyRow, {}, m_emptyFavorites, nullptr});
    for (const ServerPtr& favorite : favorites) {
        if (favorite)
            content.append(Entry{Entry::Kind::Item, {}, {}, favorite});
    }
    const bool enablePing = preferences.enablePing();
    onMain([this, content = std::move(content), enablePing] {
        m_content = content;
        setEnablePing(enablePing);
        emit contentChanged();
    });
}

bool LeftPanelViewModel::rowClicked(int index) {
    if (index < 0 || index >= m_content.size() || m_content.at(index).kind != Entry::Kind::Item)
        return false;
    const ServerPtr server = m_content.at(index).server;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (!allowed)
        return false;
    connect(server);
    return true;
}

void LeftPanelViewModel::present(AlertDescription alert) const {
    (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())->present(std::move(alert));
}

KeelConnectRequest LeftPanelViewModel::request(const ServerPtr& server) {
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = Keel::connectVia(server->type);
    request.selectedInterface = server->type == KeelDataFetcherTypes::ServerType::FastestServer
                                    ? KeelTypes::SelectedInterface::Recommended
                                    : KeelTypes::SelectedInterface::Favorite;
    request.screen = KeelTypes::SelectedInterfaceScreen::Location;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.checkRunningConnection = true;
    request.dedicatedIpFallback = false;
    return request;
}

void LeftPanelViewModel::connect(const ServerPtr& server) const {
    if (!server)
        return;
    const PreservedPreferences preferences = preference();
    if (preferences.isSystemExtensionRequired()) {
        present(LocationConnector::systemExtensionAlert(preferences));
        return;
    }
    KeelConnectRequest connectRequest = request(server);
    // Every refusal shows its alert, on the main thread.
    ConnectRefusalAlerts(AlertEnvironment::shared(), m_dependencies.alerts).attach(connectRequest, AppScreen::Locations);
    const Keel engine = keel();
    if (server->type == KeelDataFetcherTypes::ServerType::FastestServer) {
        engine.smartConnect(connectRequest.connectVia, connectRequest.screen, connectRequest.initiatedBy,
                            connectRequest.selectedInterface, true, connectRequest.completion);
        return;
    }
    engine.connect(std::move(connectRequest));
}
