#pragma once

#include "AlertDescription.h"
#include "AlertPresenting.h"

#include <vector>

// Keeps the alerts for the test to read and answer. Their answers may hold
// the presenter (as the flows that show them do): the test lets go of them
// at its end.
class KeptAlerts : public AlertPresenting {
public:
    void present(AlertDescription description) override { shown.push_back(std::move(description)); }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}
    std::vector<AlertDescription> shown;
};
