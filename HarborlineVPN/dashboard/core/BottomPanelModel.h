#pragma once

#include "DashboardCard.h"

#include <KeelConnectionState.h>
#include <NotificationCenter.h>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Which card the dashboard's bottom panel shows. While a connection is
// dialled: the cancel card, asked for once per attempt. Otherwise, when
// disconnected: the most recent connection's card, or the first-use card
// with the recommended location when there is no recent one. Connected:
// no card. A card asked for while another is leaving is shown once the old
// one is gone, so no request is lost and two cards never show together.
// Main thread.
class BottomPanelModel {
public:
    // How the panel shows cards.
    struct Presenter {
        std::function<void(DashboardCard)> present;  // slide the card in
        std::function<bool()> isPresenting;          // a card is shown or arriving
        std::function<void()> dismissAll;            // slide every card out
    };
    struct Dependencies {
        std::function<int()> vpnStatus;       // the SDK's status (2 connecting, 3 connected)
        std::function<bool()> hasRecent;      // the recents list is not empty
        NotificationCenter* center = nullptr; // none: the default centre
    };

    BottomPanelModel(Presenter presenter, Dependencies dependencies);

    // The first decision, when the panel is built.
    void load();
    void show(DashboardCard card);
    // The presenter finished sliding a card out.
    void cardDidDismiss();

    void apply(KeelConnectionState state, const std::optional<QString>& connectionId);

    // The card last asked for.
    DashboardCard requested() const { return m_requested; }

private:
    DashboardCard idleCard() const;

    Presenter m_presenter;
    Dependencies m_dependencies;
    DashboardCard m_requested = DashboardCard::None;
    std::optional<QString> m_cancelForId;
    bool m_cancelAsked = false;
    std::vector<NotificationCenter::Observation> m_observations;
};
