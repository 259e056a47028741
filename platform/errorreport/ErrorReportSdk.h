#pragma once

#include "ErrorReportHub.h"
#include "ErrorReportOptions.h"
#include "ErrorReportScope.h"
#include "ErrorReportUser.h"

#include <functional>
#include <memory>
#include <optional>

// The process-wide entry of the error-reporting client: one current hub,
// made on first use on the main thread's side, started with the build's
// options. Tests may put a hub of their own in its place.
class ErrorReportSdk {
public:
    // Starts (again) the current hub with options that `configure` fills in.
    static void start(const std::function<void(ErrorReportOptions&)>& configure);
    // Changes the current hub's scope.
    static void configureScope(const std::function<void(ErrorReportScope&)>& configure);
    // The user of later reports of the current hub; none removes it.
    static void setUser(const std::optional<ErrorReportUser>& user);

    static std::shared_ptr<ErrorReportHub> currentHub();
    // Replaces the current hub (nullptr: a new one is made on next use).
    static void setCurrentHub(std::shared_ptr<ErrorReportHub> hub);
};
