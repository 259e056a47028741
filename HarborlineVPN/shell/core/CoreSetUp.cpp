#include "CoreSetUp.h"

#include <BackendHosts.h>

#include "AnalyticsClient.h"
#include "BundleInfo.h"
#include "ErrorReporting.h"
#include "HarborlineVPNKeys.h"
#include "Keel.h"
#include "Networking.h"
#include "ShellLogging.h"
#include "User.h"
#include "UserAuthentication.h"

using namespace std::chrono_literals;

CoreSetUp::CoreSetUp(Steps steps, NotificationCenter& center) : m_steps(std::move(steps)) {
    run();
    m_observation = center.addObserver(QString::fromLatin1(UserAuthentication::FetchNotificationsNotification),
                                       [this](const Notification&) { run(); });
}

CoreSetUp::~CoreSetUp() {
    m_observation.reset();
}

std::unique_ptr<CoreSetUp> CoreSetUp::makeDefault() {
    // Resolved here, on the main thread, so that no step waits for it.
    Networking& networking = Networking::shared();
    const std::shared_ptr<AnalyticsClient> analytics = AnalyticsClient::mainInstance();
    const Keel keel = Keel::makeDefault();
    Steps steps;
    steps.startReachabilityListening = [&networking] { networking.startReachabilityListening(); };
    steps.startErrorReporting = [] { ErrorReporting::start(User()); };
    steps.startAnalytics = [analytics] {
        const QString token = HarborlineVPNKeys().analyticsToken();
        // The back end's TLS settings: a development build trusts the local
        // run's authority for its collector too.
        analytics->setSslConfiguration(BackendHosts::sslConfiguration());
        analytics->start(token, 60s);
    };
    steps.setUpKeel = [keel] { keel.setupKeel(); };
    return std::make_unique<CoreSetUp>(std::move(steps));
}

void CoreSetUp::run() {
    if (m_queue.isCurrent()) {
        runSteps();
        return;
    }
    m_queue.sync([this] { runSteps(); });
}

void CoreSetUp::runSteps() {
    for (const auto& step : {m_steps.startReachabilityListening, m_steps.startErrorReporting,
                             m_steps.startAnalytics, m_steps.setUpKeel}) {
        if (step)
            step();
    }
    ++m_runs;
    qCDebug(lcShell) << "core set-up run" << m_runs.load();
}
