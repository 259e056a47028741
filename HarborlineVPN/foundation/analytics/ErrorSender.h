#pragma once

#include "ErrorReportLevel.h"
#include "ErrorSending.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// Reports errors and messages to the error-reporting hub.
//
// Every report works on its own copy of the hub's scope, so what one report
// sets (its level, extras, or no tags) never reaches the next one, whichever
// thread sends it; the hub's own tags (the build's "flavor") stay on every
// later report.
//
// Building one sets the process to ignore the broken-pipe signal (SIGPIPE):
// a write to a closed socket then fails with an error instead of ending the
// process. Cheap: build one where it is needed.
class ErrorSender {
public:
    // Over the current hub by default.
    explicit ErrorSender(std::shared_ptr<ErrorSending> sentryHub = defaultHub());

    static std::shared_ptr<ErrorSending> defaultHub();

    ErrorSending& sentryHub() const { return *sentryHub_; }

    // Sends `error` at level error with `extras` (none: no extras).
    void capture(const ReportedError& error, const std::optional<QVariantMap>& extras = std::nullopt) const;
    // Sends `message` at `level`, without tags or extras.
    void capture(const QString& message, ErrorReportLevel level) const;
    // The user attached to later reports; none removes it.
    void setUser(const std::optional<ErrorReportUser>& user) const;

private:
    std::shared_ptr<ErrorSending> sentryHub_;
};
