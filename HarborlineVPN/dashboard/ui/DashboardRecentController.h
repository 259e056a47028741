#pragma once

#include "DashboardLocationCard.h"

#include <CountriesModel.h>
#include <DashboardRecentModel.h>
#include <DedicatedConnectFlow.h>
#include <MainThreadObservers.h>
#include <NotificationCenter.h>

// The recent card: one click to the most recent connection. A dedicated IP
// takes the same road as everywhere else (protocol, in-use check, ending
// the other session) before it connects.
class DashboardRecentController : public DashboardLocationCard {
    Q_OBJECT

public:
    struct Dependencies {
        DashboardRecentModel model;
        CountriesModel::Dependencies countries;
        DedicatedConnectFlow::KillSession killSession;  // none: the back end
        std::function<bool()> checkUserCanConnect;      // none: the account check
        NotificationCenter* center = nullptr;           // none: the default centre
    };

    explicit DashboardRecentController(Dependencies dependencies, QWidget* parent = nullptr);

    const ServerPtr& recent() const { return m_recent; }
    void recentClicked();

private:
    void refresh();

    Dependencies m_dependencies;
    CountriesModel* m_countries;
    ServerPtr m_recent;
    // The engine posts on the SDK's threads: the card changes on the main
    // thread.
    MainThreadObservers m_observers{m_dependencies.center ? *m_dependencies.center
                                                          : NotificationCenter::defaultCenter()};
};
