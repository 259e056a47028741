#include "ErrorSender.h"

#include "ErrorReportHubSending.h"

#include <csignal>

ErrorSender::ErrorSender(std::shared_ptr<ErrorSending> sentryHub) : sentryHub_(std::move(sentryHub)) {
    std::signal(SIGPIPE, SIG_IGN);
}

std::shared_ptr<ErrorSending> ErrorSender::defaultHub() {
    return std::make_shared<ErrorReportHubSending>();
}

void ErrorSender::capture(const ReportedError& error, const std::optional<QVariantMap>& extras) const {
    ErrorReportScope scope = sentryHub_->getScope();
    scope.setLevel(ErrorReportLevel::Error);
    scope.setExtras(extras.value_or(QVariantMap()));
    sentryHub_->captureError(error, scope);
}

void ErrorSender::capture(const QString& message, ErrorReportLevel level) const {
    // Only this report's copy loses its tags: later reports keep "flavor".
    ErrorReportScope scope = sentryHub_->getScope();
    scope.setLevel(level);
    scope.clearTags();
    scope.clearExtras();
    sentryHub_->captureMessage(message, scope);
}

void ErrorSender::setUser(const std::optional<ErrorReportUser>& user) const {
    sentryHub_->setUser(user);
}
