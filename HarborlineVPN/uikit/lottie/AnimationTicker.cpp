#include "AnimationTicker.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

AnimationTicker::AnimationTicker(QWidget* window, Clock& clock)
    : QObject(window), m_clock(clock), m_timer(clock) {}

AnimationTicker* AnimationTicker::forWindow(QWidget* window, Clock& clock) {
    const auto tickers = window->findChildren<AnimationTicker*>(QString(), Qt::FindDirectChildrenOnly);
    for (AnimationTicker* ticker : tickers) {
        if (&ticker->m_clock == &clock)
            return ticker;
    }
    return new AnimationTicker(window, clock);
}

void AnimationTicker::subscribe(Client* client, double frameRate) {
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [client](const Entry& e) { return e.client == client; });
    if (it != m_clients.end())
        it->frameRate = frameRate;
    else
        m_clients.push_back({client, frameRate});
    retime();
}

void AnimationTicker::unsubscribe(Client* client) {
    std::erase_if(m_clients, [client](const Entry& e) { return e.client == client; });
    retime();
}

bool AnimationTicker::isSubscribed(const Client* client) const {
    return std::any_of(m_clients.begin(), m_clients.end(),
                       [client](const Entry& e) { return e.client == client; });
}

void AnimationTicker::retime() {
    if (m_clients.empty()) {
        m_timer.stop();
        m_interval = std::chrono::milliseconds(0);
        return;
    }
    double rate = 0;
    for (const Entry& entry : m_clients)
        rate = std::max(rate, entry.frameRate);
    const auto interval =
        std::chrono::milliseconds(std::max<std::int64_t>(1, std::int64_t(std::floor(1000.0 / rate))));
    if (interval == m_interval && m_timer.isActive())
        return;
    m_interval = interval;
    m_timer.startRepeating(interval, [this] { tick(); });
}

void AnimationTicker::tick() {
    // A client may leave, or another join, while the tick runs (a play that
    // ends and chains the next): step those present at the start and still here.
    m_stepping.clear();
    for (const Entry& entry : m_clients)
        m_stepping.push_back(entry.client);
    const std::int64_t now = m_clock.monotonicMs();
    for (Client* client : m_stepping) {
        if (isSubscribed(client))
            client->frameTick(now);
    }
}
