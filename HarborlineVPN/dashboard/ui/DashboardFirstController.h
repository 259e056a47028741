#pragma once

#include "DashboardLocationCard.h"

#include <AppPreferences.h>
#include <DashboardRecentModel.h>
#include <MainThreadObservers.h>
#include <NotificationCenter.h>

// The first-use card: one click to the recommended location. The location
// follows the store each time the card shows and on every settings refresh.
class DashboardFirstController : public DashboardLocationCard {
    Q_OBJECT

public:
    struct Dependencies {
        DashboardRecentModel model;
        std::function<bool()> checkUserCanConnect;      // none: the account check
        std::function<AppPreferences()> appPreferences; // none: the standard stores
        NotificationCenter* center = nullptr;           // none: the default centre
    };

    explicit DashboardFirstController(Dependencies dependencies, QWidget* parent = nullptr);

    const ServerPtr& recommended() const { return m_recommended; }
    void recommendedClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ServerPtr storedRecommended() const;
    void refresh();

    Dependencies m_dependencies;
    ServerPtr m_recommended;
    // The engine posts on the SDK's threads: the card changes on the main
    // thread.
    MainThreadObservers m_observers{m_dependencies.center ? *m_dependencies.center
                                                          : NotificationCenter::defaultCenter()};
};
