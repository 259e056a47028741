#include "AfterTunnelDown.h"

#include "AlertLogging.h"
#include "Dispatch.h"
#include "FirewallManager.h"
#include "KeelConnectionInfo.h"
#include "KeelNotifications.h"

using namespace std::chrono_literals;

namespace {

bool leavesNoTunnel(const Notification& notification) {
    const auto* info = notification.objectAs<KeelConnectionInfo>();
    return info && (info->state == KeelConnectionState::Disconnected ||
                    info->state == KeelConnectionState::UnableToConnect);
}

bool tunnelUp(int status) {
    return status == AlertEngine::StatusConnecting || status == AlertEngine::StatusConnected ||
           status == AlertEngine::StatusDisconnecting;
}

} // namespace

std::shared_ptr<AfterTunnelDown> AfterTunnelDown::start(std::shared_ptr<AlertEngine> engine,
                                                        Completion completion, NotificationCenter& center,
                                                        Clock& clock, FirewallRelease release,
                                                        std::chrono::milliseconds timeout) {
    auto step = std::make_shared<AfterTunnelDown>(std::move(engine), std::move(completion), clock,
                                                  std::move(release));
    step->watch(center, timeout);
    return step;
}

AfterTunnelDown::FirewallRelease AfterTunnelDown::releaseThrough(FirewallManager& firewall) {
    FirewallManager* manager = &firewall;
    return [manager](std::function<void(bool)> done) {
        manager->isAnyFirewallEnabled([manager, done = std::move(done)](bool enabled) mutable {
            if (!enabled) {
                done(true);
                return;
            }
            manager->disableFirewall(std::move(done));
        });
    };
}

AfterTunnelDown::FirewallRelease AfterTunnelDown::sharedFirewallRelease() {
    return [](std::function<void(bool)> done) { releaseThrough(FirewallManager::shared())(std::move(done)); };
}

AfterTunnelDown::AfterTunnelDown(std::shared_ptr<AlertEngine> engine, Completion completion, Clock& clock,
                                 FirewallRelease release)
    : m_engine(std::move(engine)), m_completion(std::move(completion)), m_clock(clock),
      m_release(std::move(release)) {}

void AfterTunnelDown::watch(NotificationCenter& center, std::chrono::milliseconds timeout) {
    // The observer holds the step weakly; the time-out keeps it alive until
    // one of the two ends it.
    const std::weak_ptr<AfterTunnelDown> weak = weak_from_this();
    Clock* clock = &m_clock;
    const auto stateChanged = [weak, clock](const Notification& notification) {
        if (!leavesNoTunnel(notification))
            return;
        // States arrive on the SDK's thread; what follows runs on the main
        // thread, after the state has reached every observer.
        Dispatch::mainAsyncAfter(
            0ms,
            [weak] {
                if (const auto self = weak.lock())
                    self->tunnelDown();
            },
            *clock);
    };
    m_observation =
        center.addObserver(QString::fromLatin1(KeelNotifications::VPNStateNotification), stateChanged);
    m_timeout = m_clock.schedule(timeout, [self = shared_from_this()] { self->timedOut(); });
}

void AfterTunnelDown::stopWatching() {
    m_observation.reset();
    if (m_timeout != 0) {
        m_clock.cancel(m_timeout);
        m_timeout = 0;
    }
}

void AfterTunnelDown::tunnelDown() {
    if (m_done || m_down)
        return;
    m_down = true;
    // Cancelling the time-out drops its hold on the step: hold it here.
    m_self = shared_from_this();
    stopWatching();
    if (!m_release) {
        finish(Outcome::TunnelDown);
        return;
    }
    const std::weak_ptr<AfterTunnelDown> weak = weak_from_this();
    m_release([weak](bool released) {
        if (!released)
            qCWarning(lcAlerts) << "the kill switch could not be released";
        const auto goOn = [weak] {
            if (const auto self = weak.lock())
                self->finish(Outcome::TunnelDown);
        };
        // The firewall manager answers on the main thread; any other answer
        // is carried there.
        if (Dispatch::isMainThread())
            goOn();
        else
            Dispatch::mainAsync(goOn);
    });
}

void AfterTunnelDown::timedOut() {
    m_timeout = 0;
    if (m_done || m_down)
        return;
    const int status = m_engine->vpnStatus();
    if (tunnelUp(status)) {
        qCWarning(lcAlerts) << "the tunnel did not go down in time (status" << status << ")";
        m_self = shared_from_this();
        stopWatching();
        finish(Outcome::StillUp);
        return;
    }
    tunnelDown();
}

void AfterTunnelDown::cancel() {
    if (m_done)
        return;
    m_done = true;
    stopWatching();
    m_completion = nullptr;
    m_self.reset();
}

void AfterTunnelDown::finish(Outcome outcome) {
    if (m_done)
        return;
    m_done = true;
    const auto keep = std::move(m_self);
    Completion completion = std::move(m_completion);
    if (completion)
        completion(outcome);
}
