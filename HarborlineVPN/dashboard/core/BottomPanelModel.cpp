#include "BottomPanelModel.h"

#include <Keel.h>
#include <PreservedPreferences.h>

BottomPanelModel::BottomPanelModel(Presenter presenter, Dependencies dependencies)
    : m_presenter(std::move(presenter)), m_dependencies(std::move(dependencies)) {
    m_observers.observe(Keel::VPNStateNotification, [this](const Notification& n) {
        if (const auto* info = n.objectAs<Keel::ConnectionInfo>())
            apply(info->state, info->connectionId);
    });
    m_observers.observe(Keel::SDKInitializedNotification, [this](const Notification&) {
        if (m_dependencies.vpnStatus() == 3)
            show(DashboardCard::None);
    });
    m_observers.observe(PreservedPreferences::PreferencesRefreshedNotification, [this](const Notification&) {
        if (m_dependencies.vpnStatus() != 2 && m_dependencies.vpnStatus() != 3)
            show(DashboardCard::First);
    });
}

void BottomPanelModel::load() {
    show(m_dependencies.vpnStatus() == 2 ? DashboardCard::Cancel : DashboardCard::None);
}

void BottomPanelModel::show(DashboardCard card) {
    m_requested = card;
    if (card == DashboardCard::None) {
        m_presenter.dismissAll();
        return;
    }
    if (m_presenter.isPresenting()) {
        // The card follows once the shown one has left (cardDidDismiss).
        m_presenter.dismissAll();
        return;
    }
    m_presenter.present(card);
}

void BottomPanelModel::cardDidDismiss() {
    if (m_requested == DashboardCard::None || m_presenter.isPresenting())
        return;
    m_presenter.present(m_requested);
}

void BottomPanelModel::apply(KeelConnectionState state, const std::optional<QString>& connectionId) {
    switch (state) {
    case KeelConnectionState::Connecting:
    case KeelConnectionState::Redialing:
    case KeelConnectionState::Disconnecting:
        if (m_cancelAsked && m_cancelForId == connectionId)
            return;
        m_cancelAsked = true;
        m_cancelForId = connectionId;
        show(DashboardCard::Cancel);
        return;
    case KeelConnectionState::Disconnected:
    case KeelConnectionState::UnableToConnect:
    case KeelConnectionState::Connected:
    case KeelConnectionState::UnableToBrowse:
        show(DashboardCard::None);
        return;
    }
}
