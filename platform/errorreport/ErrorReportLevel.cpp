#include "ErrorReportLevel.h"

QString errorReportLevelName(ErrorReportLevel level) {
    switch (level) {
    case ErrorReportLevel::Debug:
        return QStringLiteral("debug");
    case ErrorReportLevel::Info:
        return QStringLiteral("info");
    case ErrorReportLevel::Warning:
        return QStringLiteral("warning");
    case ErrorReportLevel::Error:
        return QStringLiteral("error");
    case ErrorReportLevel::Fatal:
        return QStringLiteral("fatal");
    }
    return QStringLiteral("error");
}
