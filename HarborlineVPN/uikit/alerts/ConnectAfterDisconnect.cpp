#include "ConnectAfterDisconnect.h"

#include "AlertLogging.h"
#include "Dispatch.h"
#include "KeelConnectionInfo.h"
#include "KeelNotifications.h"

using namespace std::chrono_literals;

namespace {

bool leavesNoTunnel(const Notification& notification) {
    const auto* info = notification.objectAs<KeelConnectionInfo>();
    return info && (info->state == KeelConnectionState::Disconnected ||
                    info->state == KeelConnectionState::UnableToConnect);
}

} // namespace

void ConnectAfterDisconnect::start(std::shared_ptr<AlertEngine> engine, KeelConnectRequest request,
                                   NotificationCenter& center, Clock& clock,
                                   std::chrono::milliseconds timeout) {
    auto waiter = std::make_shared<ConnectAfterDisconnect>(std::move(engine), std::move(request), clock);
    waiter->watch(center, timeout);
}

ConnectAfterDisconnect::ConnectAfterDisconnect(std::shared_ptr<AlertEngine> engine,
                                               KeelConnectRequest request, Clock& clock)
    : m_engine(std::move(engine)), m_request(std::move(request)), m_clock(clock) {}

void ConnectAfterDisconnect::watch(NotificationCenter& center, std::chrono::milliseconds timeout) {
    // The observer holds the waiter weakly; the time-out keeps it alive until
    // one of the two ends it.
    const std::weak_ptr<ConnectAfterDisconnect> weak = weak_from_this();
    Clock* clock = &m_clock;
    const auto stateChanged = [weak, clock](const Notification& notification) {
        if (!leavesNoTunnel(notification))
            return;
        // States arrive on the SDK's thread; the connect runs on the main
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

void ConnectAfterDisconnect::tunnelDown() {
    if (m_done)
        return;
    connect();
}

void ConnectAfterDisconnect::timedOut() {
    m_timeout = 0;
    if (m_done)
        return;
    const int status = m_engine->vpnStatus();
    if (status == AlertEngine::StatusConnecting || status == AlertEngine::StatusConnected ||
        status == AlertEngine::StatusDisconnecting) {
        qCWarning(lcAlerts) << "the running tunnel did not go down in time (status" << status
                            << "): the new connection is not made";
        m_done = true;
        m_observation.reset();
        return;
    }
    connect();
}

void ConnectAfterDisconnect::connect() {
    // Cancelling the time-out drops its hold on this waiter.
    const auto keep = shared_from_this();
    m_done = true;
    m_observation.reset();
    if (m_timeout != 0) {
        m_clock.cancel(m_timeout);
        m_timeout = 0;
    }
    m_engine->connect(std::move(m_request));
}
