#include "DashboardFirstController.h"

#include <AccountCheck.h>
#include <StoredValues.h>

DashboardFirstController::DashboardFirstController(Dependencies dependencies, QWidget* parent)
    : DashboardLocationCard(QStringLiteral("dashboard.first.heading"), parent),
      m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("dashboardFirstCard"));
    for (const char* name : {PreservedPreferences::PreferencesRefreshedNotification,
                             AppPreferences::KeelRecommendedServerUpdatedNotification}) {
        m_observers.observe(name, [this](const Notification&) { refresh(); });
    }
    connect(this, &DashboardLocationCard::clicked, this, [this] { recommendedClicked(); });
    refresh();
}

DashboardLocationCard::ServerPtr DashboardFirstController::storedRecommended() const {
    const AppPreferences preferences = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    return StoredValues(preferences.defaults())
        .codable<ServerPtr>(QString::fromLatin1(AppPreferences::RecommendedServerKey));
}

void DashboardFirstController::refresh() {
    m_recommended = storedRecommended();
    setServer(m_recommended);
}

void DashboardFirstController::showEvent(QShowEvent* event) {
    DashboardLocationCard::showEvent(event);
    const Keel keel = m_dependencies.model.keel();
    if (keel.keelManager().getCurrentVPNStatus() != 3) {
        keel.keelManager().getRecommendedLocation(
            [keel](const KeelLocation& location) { keel.handleRecommendedLocation(location); },
            [keel](const KeelError& error) { keel.handleRecommendedLocationError(error); });
    }
    refresh();
}

void DashboardFirstController::recommendedClicked() {
    const bool allowed = m_dependencies.checkUserCanConnect
                             ? m_dependencies.checkUserCanConnect()
                             : AccountCheck(m_dependencies.model.dependencies().alerts).checkUserCanConnect();
    if (!allowed)
        return;
    m_recommended = storedRecommended();
    if (m_recommended)
        m_dependencies.model.connect(m_recommended);
}
