#pragma once

#include "AlertDescription.h"

// Puts alerts on the screen. DialogAlertPresenter shows AlertDialogs; tests
// pass a presenter that keeps the descriptions and answers them itself.
class AlertPresenting {
public:
    virtual ~AlertPresenting() = default;

    // Shows the alert without waiting for its answer.
    virtual void present(AlertDescription description) = 0;
    // Ends the alerts attached where a new one would go (answer Stopped).
    virtual void dismissAttached() = 0;
    // Ends the alerts attached to `window`'s window (answer Stopped).
    virtual void dismissAttachedTo(QWidget* window) = 0;
};
