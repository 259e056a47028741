#pragma once

#include "AlertDescription.h"
#include "AlertEnvironment.h"
#include "AlertError.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Alerts whose texts come from the caller, and the error alert.
class GenericAlerts {
public:
    explicit GenericAlerts(AlertEnvironment environment = AlertEnvironment::shared());

    // Critical style, the single default button, no answer.
    static AlertDescription critical(const QString& message, const QString& informativeText);
    // Informational style, "OK", no answer.
    static AlertDescription informational(const QString& message, const QString& informativeText);
    // Informational style, `accessoryView` below the message (the alert
    // takes it over), no informative text, "OK", no answer.
    static AlertDescription informational(const QString& message, QWidget* accessoryView);

    // The error's description as the title, its recovery suggestion as the
    // text and its recovery options as the buttons. The first button opens
    // the error's recovery link when it has one (AlertError::recoveryLink()).
    AlertDescription error(const AlertError& error) const;

    // A link no browser or handler could open: the address without its
    // query (a signed link's token stays hidden); "Copy Link" hands the full
    // link to `copy` (the clipboard when none is given), "OK" does nothing.
    static AlertDescription linkNotOpened(const QUrl& url, std::function<void(const QString&)> copy = nullptr);

private:
    AlertEnvironment m_environment;
};
