#pragma once

#include <QString>

// What the error-reporting client is started with.
struct ErrorReportOptions {
    // "https://<key>@<host>[:<port>]/<project>": where reports go. A DSN
    // that does not have this form (an empty one included) switches
    // sending off.
    QString dsn;
    QString dist;
    QString environment;
    QString releaseName;
    // Opens a session for the run when the client starts (ErrorReportHub).
    bool enableAutoSessionTracking = false;
};
