#include "DialogAlertPresenter.h"

#include "AlertDialog.h"

void DialogAlertPresenter::present(AlertDescription description) {
    AlertDialog::present(std::move(description));
}

void DialogAlertPresenter::dismissAttached() {
    AlertDialog::dismissAttached();
}

void DialogAlertPresenter::dismissAttachedTo(QWidget* window) {
    AlertDialog::dismissAttachedTo(window);
}

std::shared_ptr<AlertPresenting> DialogAlertPresenter::shared() {
    static const std::shared_ptr<AlertPresenting> presenter = std::make_shared<DialogAlertPresenter>();
    return presenter;
}

void DialogAlertPresenter::presentThrough(AlertPresenting* chosen, AlertDescription description) {
    if (chosen)
        chosen->present(std::move(description));
    else
        DialogAlertPresenter().present(std::move(description));
}
