#pragma once

#include "IFirebaseConfiguration.h"
#include "INCListener.h"
#include "INCManager.h"

#include <Clock.h>

#include <memory>

// Builds a notification centre for the host:
//
//     auto manager = NCManagerBuilder().firebaseConfiguration(host).listener(host).build();
//
// Each build() asks the configuration for a new feed and makes a new
// manager, listening at once.
class NCManagerBuilder {
public:
    NCManagerBuilder& listener(std::shared_ptr<INCListener> listener);
    NCManagerBuilder& firebaseConfiguration(std::shared_ptr<IFirebaseConfiguration> configuration);
    NCManagerBuilder& clock(Clock& clock);

    std::shared_ptr<INCManager> build();

private:
    std::shared_ptr<INCListener> m_listener;
    std::shared_ptr<IFirebaseConfiguration> m_configuration;
    Clock* m_clock = nullptr;
};
