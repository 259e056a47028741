#pragma once

#include <QString>

// The user a report is about.
struct ErrorReportUser {
    QString userId;
    QString username;

    bool operator==(const ErrorReportUser&) const = default;
};
