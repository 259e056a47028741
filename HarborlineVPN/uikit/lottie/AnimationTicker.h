#pragma once

#include "Clock.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <vector>

class QWidget;

// The one frame clock of a window: a single repeating timer on the Clock, at
// the fastest frame rate its clients ask for, that steps every animation of
// the window at the same moment, so the window repaints once per frame and
// not once per animation. The timer runs only while a client is subscribed;
// a client leaves while it cannot be seen. Main thread only.
class AnimationTicker : public QObject {
    Q_OBJECT

public:
    class Client {
    public:
        virtual ~Client() = default;
        // One step of the window's frame clock, at `nowMs` on the Clock's
        // monotonic scale.
        virtual void frameTick(std::int64_t nowMs) = 0;
    };

    // The ticker of `window` running on `clock`, made on first use and
    // owned by the window.
    static AnimationTicker* forWindow(QWidget* window, Clock& clock);

    // Adds `client` (or updates its rate); it is stepped from the next tick on.
    void subscribe(Client* client, double frameRate);
    void unsubscribe(Client* client);
    bool isSubscribed(const Client* client) const;

    bool isRunning() const { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const { return m_interval; }

private:
    AnimationTicker(QWidget* window, Clock& clock);
    void retime();
    void tick();

    struct Entry {
        Client* client;
        double frameRate;
    };

    Clock& m_clock;
    ScopedTimer m_timer;
    std::vector<Entry> m_clients;
    std::vector<Client*> m_stepping;
    std::chrono::milliseconds m_interval{0};
};
