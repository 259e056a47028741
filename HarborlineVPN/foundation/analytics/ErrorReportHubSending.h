#pragma once

#include "ErrorReportHub.h"
#include "ErrorReportSdk.h"
#include "ErrorSending.h"

#include <memory>

// ErrorSending over an error-reporting hub (the current hub by default).
class ErrorReportHubSending final : public ErrorSending {
public:
    explicit ErrorReportHubSending(std::shared_ptr<ErrorReportHub> hub = ErrorReportSdk::currentHub());

    const std::shared_ptr<ErrorReportHub>& hub() const { return hub_; }

    void setUser(const std::optional<ErrorReportUser>& user) override;
    QString captureError(const ReportedError& error, const ErrorReportScope& scope) override;
    QString captureMessage(const QString& message, const ErrorReportScope& scope) override;
    ErrorReportScope getScope() override;

private:
    std::shared_ptr<ErrorReportHub> hub_;
};
