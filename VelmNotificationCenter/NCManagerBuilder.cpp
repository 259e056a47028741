#include "NCManagerBuilder.h"

#include "NCManager.h"

NCManagerBuilder& NCManagerBuilder::listener(std::shared_ptr<INCListener> listener) {
    m_listener = std::move(listener);
    return *this;
}

NCManagerBuilder& NCManagerBuilder::firebaseConfiguration(std::shared_ptr<IFirebaseConfiguration> configuration) {
    m_configuration = std::move(configuration);
    return *this;
}

NCManagerBuilder& NCManagerBuilder::clock(Clock& clock) {
    m_clock = &clock;
    return *this;
}

std::shared_ptr<INCManager> NCManagerBuilder::build() {
    std::shared_ptr<INotificationDatastore> datasource =
        m_configuration ? m_configuration->firebaseConfiguration() : nullptr;
    return std::make_shared<NCManager>(m_listener, std::move(datasource),
                                       m_clock ? *m_clock : Clock::defaultClock());
}
