#pragma once

#include <QString>

// The level of a report. The numbers are the ones the application stores
// and compares (info 2, error 4).
enum class ErrorReportLevel { Debug = 1, Info = 2, Warning = 3, Error = 4, Fatal = 5 };

// "debug", "info", "warning", "error" or "fatal": the level on the wire.
QString errorReportLevelName(ErrorReportLevel level);
