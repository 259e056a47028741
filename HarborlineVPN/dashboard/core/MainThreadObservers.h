#pragma once

#include <NotificationCenter.h>

#include <QString>

#include <memory>
#include <vector>

// Observations whose handlers run on the main thread. The engine posts its
// notifications on the thread of the SDK callback that caused them; a post
// made on the main thread is handled at once, one made elsewhere on the main
// thread's next turn. A handler still queued when its owner goes is dropped.
class MainThreadObservers {
public:
    explicit MainThreadObservers(NotificationCenter& center) : m_center(center) {}
    ~MainThreadObservers();
    MainThreadObservers(const MainThreadObservers&) = delete;
    MainThreadObservers& operator=(const MainThreadObservers&) = delete;

    void observe(const char* name, NotificationCenter::Handler handler);

private:
    NotificationCenter& m_center;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<NotificationCenter::Observation> m_observations;
};
