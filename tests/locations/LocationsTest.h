#pragma once

#include "EngineTest.h"
#include "KeptAlerts.h"

#include <AfterTunnelDown.h>

#include <memory>

// The engine fixture plus what every location-list test shares: the alerts
// the lists show and the collaborators a list model is built over.
class LocationsTest : public EngineTest {
protected:
    ~LocationsTest() override { alerts->shown.clear(); }

    // The collaborators every list model and its connect road share.
    template <typename D> void fillShared(D& d) {
        d.keelDataFetcher = fetcher();
        d.preference = [this] { return preservedPreferences(); };
        d.eventTracker.emplace(eventTracker());
        d.center = &center;
        d.clock = &clock;
        d.connector.makeKeel = [this] { return keel(); };
        d.connector.alerts = alerts;
        d.connector.center = &center;
        d.connector.clock = &clock;
        d.connector.preference = [this] { return preservedPreferences(); };
        d.connector.firewallRelease = AfterTunnelDown::releaseThrough(*firewall);
    }

    // The first row of a location list whose country has more than one
    // city; -1 when none has.
    template <typename List> static int rowWithCities(const List& list) {
        for (int row = 0; row < list.rowCount(); ++row) {
            const auto server = list.server(row);
            if (server && server->servers && server->servers->size() > 1)
                return row;
        }
        return -1;
    }

    std::shared_ptr<KeptAlerts> alerts = std::make_shared<KeptAlerts>();
};
