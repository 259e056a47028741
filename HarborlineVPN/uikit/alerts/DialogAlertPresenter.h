#pragma once

#include "AlertPresenting.h"

#include <memory>

// Shows alerts as AlertDialogs (see AlertDialog::present()).
class DialogAlertPresenter : public AlertPresenting {
public:
    void present(AlertDescription description) override;
    void dismissAttached() override;

    static std::shared_ptr<AlertPresenting> shared();
};
