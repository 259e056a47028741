#pragma once

#include "AlertPresenting.h"

#include <memory>

// Shows alerts as AlertDialogs (see AlertDialog::present()).
class DialogAlertPresenter : public AlertPresenting {
public:
    void present(AlertDescription description) override;
    void dismissAttached() override;
    void dismissAttachedTo(QWidget* window) override;

    static std::shared_ptr<AlertPresenting> shared();
    // Presents through `chosen` when a screen was given a presenter (tests
    // record there), else as a dialog.
    static void presentThrough(AlertPresenting* chosen, AlertDescription description);
};
