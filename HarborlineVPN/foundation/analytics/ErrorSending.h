#pragma once

#include "ErrorReportScope.h"
#include "ErrorReportUser.h"
#include "ReportedError.h"

#include <QString>

#include <optional>

// What the application uses of the error-reporting hub. The current hub
// comes wrapped in ErrorReportHubSending; tests pass fakes.
class ErrorSending {
public:
    virtual ~ErrorSending() = default;

    // The user attached to later reports; none removes it.
    virtual void setUser(const std::optional<ErrorReportUser>& user) = 0;
    // Send an error / a message with a scope; the result is the report's id.
    virtual QString captureError(const ReportedError& error, const ErrorReportScope& scope) = 0;
    virtual QString captureMessage(const QString& message, const ErrorReportScope& scope) = 0;
    // A copy of the hub's current scope: changing it changes no other report.
    virtual ErrorReportScope getScope() = 0;
};
