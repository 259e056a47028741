#include "FailureReporter.h"

#include "LogRedaction.h"
#include "NetworkErrors.h"

FailureReporter::FailureReporter(Sink sink) : m_sink(std::move(sink)) {}

RequestError FailureReporter::report(const DataResponse& response) const {
    const RequestError error =
        response.error ? NetworkErrors::wrap(response.error->innermost())
                       : NetworkErrors::wrap(NetworkErrors::statusError(response.statusCode.value_or(0)));
    if (m_sink)
        m_sink(error, LogRedaction::safeBodyEntries(response.requestBody));
    return error;
}

RequestError FailureReporter::report(const RequestError& error, const QString& url) const {
    const RequestError wrapped = NetworkErrors::wrap(error);
    if (m_sink)
        m_sink(wrapped, QVariantMap{{QStringLiteral("url"), url}});
    return wrapped;
}
