#pragma once

#include <AlertPresenting.h>

#include <vector>

// Keeps the alerts the screens show; a test reads and answers them.
class RecordingAlertPresenter : public AlertPresenting {
public:
    void present(AlertDescription description) override {
        shown.push_back(std::move(description));
    }
    void dismissAttached() override {}
    void dismissAttachedTo(QWidget*) override {}

    std::vector<AlertDescription> shown;
};
