#pragma once

#include "DashboardCard.h"
#include "MainThreadObservers.h"

#include <KeelConnectionState.h>
#include <NotificationCenter.h>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Which card the dashboard's bottom panel shows. While a connection is
// dialled: the cancel card, asked for once per attempt. Every other state
// removes it and shows none. The first-use card with the recommended
// location comes only when the preferences are refreshed (after a sign-in)
// while no connection is dialled or up; nothing asks for the recent card. A
// card asked for while another is leaving is shown once the old one is
// gone, so no request is lost and two cards never show together. Main
// thread.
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
    Presenter m_presenter;
    Dependencies m_dependencies;
    DashboardCard m_requested = DashboardCard::None;
    std::optional<QString> m_cancelForId;
    bool m_cancelAsked = false;
    MainThreadObservers m_observers{m_dependencies.center ? *m_dependencies.center
                                                          : NotificationCenter::defaultCenter()};
};
