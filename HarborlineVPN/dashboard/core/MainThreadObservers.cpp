#include "MainThreadObservers.h"

#include <Dispatch.h>

MainThreadObservers::~MainThreadObservers() {
    *m_alive = false;
}

void MainThreadObservers::observe(const char* name, NotificationCenter::Handler handler) {
    auto shared = std::make_shared<NotificationCenter::Handler>(std::move(handler));
    m_observations.push_back(m_center.addObserver(
        QString::fromLatin1(name), [shared, alive = std::weak_ptr<bool>(m_alive)](const Notification& n) {
            if (Dispatch::isMainThread()) {
                (*shared)(n);
                return;
            }
            Dispatch::mainAsync([shared, alive, n] {
                const auto owner = alive.lock();
                if (owner && *owner)
                    (*shared)(n);
            });
        }));
}
