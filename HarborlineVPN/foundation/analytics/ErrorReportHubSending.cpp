#include "ErrorReportHubSending.h"

ErrorReportHubSending::ErrorReportHubSending(std::shared_ptr<ErrorReportHub> hub) : hub_(std::move(hub)) {}

void ErrorReportHubSending::setUser(const std::optional<ErrorReportUser>& user) {
    hub_->setUser(user);
}

QString ErrorReportHubSending::captureError(const ReportedError& error, const ErrorReportScope& scope) {
    return hub_->captureError(error, scope);
}

QString ErrorReportHubSending::captureMessage(const QString& message, const ErrorReportScope& scope) {
    return hub_->captureMessage(message, scope);
}

ErrorReportScope ErrorReportHubSending::getScope() {
    return hub_->getScope();
}
