#include "Networking.h"

#include "ErrorSender.h"
#include "EventTracker.h"
#include "NetworkInformationReachability.h"

Networking::Dependencies Networking::Dependencies::makeDefault() {
    Dependencies dependencies;
    dependencies.hosts = BackendHosts::fromBundle();
    dependencies.sslConfiguration = BackendHosts::sslConfiguration();
    dependencies.reachability = NetworkInformationReachability::create();
    dependencies.trackEvent = defaultEventSink();
    dependencies.reportError = defaultErrorSink();
    return dependencies;
}

Networking::EventSink Networking::defaultEventSink() {
    return [](AnalyticsEvent event, const QVariantMap& properties) {
        EventTracker::makeDefault().track(event, properties);
    };
}

Networking::ErrorSink Networking::defaultErrorSink() {
    return [](const RequestError& error, const QVariantMap& extras) {
        // The user text, with the innermost error's domain, code and detail
        // (fixed texts and decoding paths; never a request's values).
        const RequestError& inner = error.innermost();
        const QString description = error.localizedDescription + QStringLiteral(" [") + inner.domain +
                                    QLatin1Char(' ') + QString::number(inner.code) + QStringLiteral(": ") +
                                    inner.localizedDescription + QLatin1Char(']');
        ErrorSender().capture(ReportedError{error.domain, error.code, description},
                              extras.isEmpty() ? std::nullopt : std::optional<QVariantMap>(extras));
    };
}
