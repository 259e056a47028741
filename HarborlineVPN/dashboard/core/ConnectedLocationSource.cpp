#include "ConnectedLocationSource.h"

#include <QThread>

ConnectedLocationSource::ConnectedLocationSource(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {}

ConnectedLocationSource::~ConnectedLocationSource() {
    *m_alive = false;
}

void ConnectedLocationSource::onMain(std::function<void()> work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void ConnectedLocationSource::getConnectedLocation(Success success, Failure failure) {
    const AppPreferences app = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    const std::optional<QString> connectionId = app.onGoingConnectionId();
    if (m_answer && m_answerFor == connectionId) {
        if (success)
            success(*m_answer);
        return;
    }
    if (m_running && m_running->connectionId == connectionId) {
        m_running->waiting.push_back(Waiter{std::move(success), std::move(failure)});
        return;
    }
    auto request = std::make_shared<Request>();
    request->connectionId = connectionId;
    request->waiting.push_back(Waiter{std::move(success), std::move(failure)});
    m_running = request;
    const Keel engine = m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault();
    const auto alive = std::weak_ptr<bool>(m_alive);
    engine.getConnectedLocation(
        [this, alive, request](const Keel::ConnectedInfo& found) {
            if (!alive.lock())
                return;
            onMain([this, request, found] { answered(request, found, EngineError()); });
        },
        [this, alive, request](const EngineError& error) {
            if (!alive.lock())
                return;
            onMain([this, request, error] { answered(request, std::nullopt, error); });
        });
}

void ConnectedLocationSource::answered(const std::shared_ptr<Request>& request,
                                       const std::optional<Keel::ConnectedInfo>& found, const EngineError& error) {
    // An answer for a connection that a newer request replaced still goes
    // to those who asked for it, but is not kept.
    if (m_running == request) {
        m_running.reset();
        // Without a connection id one connection cannot be told from the
        // next, so such an answer is not kept either.
        if (request->connectionId && found && found->locationName && found->isoCode && found->ip) {
            m_answerFor = request->connectionId;
            m_answer = found;
        }
    }
    for (const Waiter& waiter : request->waiting) {
        if (found && waiter.success)
            waiter.success(*found);
        else if (!found && waiter.failure)
            waiter.failure(error);
    }
}
