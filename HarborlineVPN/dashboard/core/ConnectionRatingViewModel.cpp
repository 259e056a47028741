#include "ConnectionRatingViewModel.h"

#include <ConnectionAlerts.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>

ConnectionRatingViewModel::ConnectionRatingViewModel(QObject* parent) : ConnectionRatingViewModel(Dependencies{}, parent) {}

ConnectionRatingViewModel::ConnectionRatingViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)) {}

ConnectionRatingModel ConnectionRatingViewModel::model() const {
    return m_dependencies.makeModel ? m_dependencies.makeModel() : ConnectionRatingModel::makeDefault();
}

void ConnectionRatingViewModel::load() {
    const std::optional<QList<DislikeReasoner::Reason>> loaded =
        DislikeReasoner::load(m_dependencies.reasons.value_or(DislikeReasoner::Storage::makeDefault()));
    m_reasons = loaded.value_or(QList<DislikeReasoner::Reason>());
    m_selected.reset();
    emit changed();
}

void ConnectionRatingViewModel::select(int index) {
    if (index < 0 || index >= m_reasons.size())
        return;
    m_errorMessage.clear();
    m_selected = index;
    emit changed();
}

QString ConnectionRatingViewModel::placeholder() const {
    return m_selected ? m_reasons.at(*m_selected).placeholder : QString();
}

void ConnectionRatingViewModel::submit(const QString& comment) {
    if (!canSubmit())
        return;
    m_errorMessage.clear();
    if (!m_selected) {
        m_errorMessage = L10n::text("connection.rating.error.no.option.selected");
        emit changed();
        return;
    }
    const DislikeReasoner::Reason reason = m_reasons.at(*m_selected);
    if (reason.isReasonRequired && comment.isEmpty()) {
        m_errorMessage = L10n::text("connection.rating.error.no.comment");
        emit changed();
        return;
    }
    m_requestInProcess = true;
    emit changed();
    std::weak_ptr<bool> alive = m_alive;
    model().submitTicket(reason.title, comment,
                         [this, alive, reason, comment](const ApiResult<SubmitTicketAPIResponseModel>& result) {
        if (!alive.lock())
            return;
        ticketSubmitted(result.isSuccess(), reason, comment);
    });
}

void ConnectionRatingViewModel::ticketSubmitted(bool delivered, const DislikeReasoner::Reason& reason,
                                                const QString& comment) {
    m_requestInProcess = false;
    const ConnectionRatingModel rating = model();
    if (!delivered) {
        // The sheet stays with the user's text, so that they can try again.
        rating.trackFeedbackFailed(reason.title, comment);
        if (m_closed)
            return;
        m_errorMessage = L10n::text("connection.rating.error.submit.failed");
        emit changed();
        return;
    }
    rating.trackFeedback(reason.title, comment, true);
    if (m_closed)
        return; // cancelled while the ticket was on its way
    close(Submitted);
    if (reason.action != DislikeReasoner::Reason::Action::SwitchServer)
        return;
    const AlertEnvironment environment = m_dependencies.environment.value_or(AlertEnvironment::shared());
    const AppPreferences preferences = m_dependencies.appPreferences ? m_dependencies.appPreferences() : AppPreferences();
    const std::shared_ptr<AlertPresenting> alerts =
        m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared();
    alerts->present(
        ConnectionAlerts(environment).switchServer(preferences, environment.eventTracker(), alerts));
}

void ConnectionRatingViewModel::cancel(const QString& comment) {
    if (m_closed)
        return;
    model().trackFeedback(m_selected ? m_reasons.at(*m_selected).title : QString(), comment, false);
    close(Cancelled);
}

void ConnectionRatingViewModel::close(int returnCode) {
    m_closed = true;
    emit changed();
    emit finished(returnCode);
}
