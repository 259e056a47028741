#include "Alert.h"

#include "AccountAlerts.h"
#include "ApplicationRelauncher.h"
#include "DialogAlertPresenter.h"
#include "EngineError.h"
#include "GenericAlerts.h"

Alert::Alert(std::shared_ptr<AlertPresenting> presenter, std::optional<AlertEnvironment> environment)
    : m_presenter(presenter ? std::move(presenter) : DialogAlertPresenter::shared()),
      m_environment(environment ? std::move(*environment) : AlertEnvironment::shared()) {}

void Alert::show(AlertDescription description) const {
    if (description.shown)
        description.shown();
    m_presenter->present(std::move(description));
}

void Alert::show(std::optional<AlertDescription> description) const {
    if (description)
        show(std::move(*description));
}

void Alert::showCritical(const QString& message, const QString& informativeText) const {
    show(GenericAlerts::critical(message, informativeText));
}

void Alert::show(const QString& message, const QString& informativeText) const {
    show(GenericAlerts::informational(message, informativeText));
}

void Alert::show(const QString& message, QWidget* accessoryView) const {
    show(GenericAlerts::informational(message, accessoryView));
}

void Alert::show(const AlertError& error) const {
    show(GenericAlerts(m_environment).error(error));
}

void Alert::handleAccountError(const std::optional<AlertError>& error) const {
    if (error)
        show(AccountAlerts(m_environment).forAccountError(error->code));
}

void Alert::handleAccountError(const std::optional<EngineError>& error) const {
    handleAccountError(error ? std::optional<AlertError>(AlertError::from(*error)) : std::nullopt);
}

void Alert::dismissAttachedSheet() const {
    m_presenter->dismissAttached();
}

void Alert::dismissSheetsAttachedTo(QWidget* window) const {
    m_presenter->dismissAttachedTo(window);
}

void Alert::relaunchApplication(std::chrono::milliseconds after) const {
    m_environment.relaunchApplication(after);
}

bool Alert::relaunchInProgress() {
    return ApplicationRelauncher::relaunchInProgress();
}
