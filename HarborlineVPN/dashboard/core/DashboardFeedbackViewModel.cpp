#include "DashboardFeedbackViewModel.h"

#include <DialogAlertPresenter.h>
#include <EngagementAlerts.h>
#include <L10n.h>
#include <ScreenNotificationNames.h>

DashboardFeedbackViewModel::DashboardFeedbackViewModel(QObject* parent) : DashboardFeedbackViewModel(Dependencies{}, parent) {}

DashboardFeedbackViewModel::DashboardFeedbackViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_center(m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter()) {}

DashboardFeedbackModel DashboardFeedbackViewModel::model() const {
    return m_dependencies.makeModel ? m_dependencies.makeModel() : DashboardFeedbackModel::makeDefault();
}

void DashboardFeedbackViewModel::configure() {
    const DashboardFeedbackModel feedbackModel = model();
    const bool due = feedbackModel.shouldAskForFeedback();
    const ConnectionModel::Feedback feedback = feedbackModel.feedback();
    m_feedbackText = L10n::text(ConnectionModel::Feedback::textKey(feedback.type));
    m_greetingsText = feedback.greetings;
    m_questionVisible = due;
    m_greetingsVisible = !due;
    m_finished = !due;
    emit changed();
    if (!due)
        return;
    feedbackModel.trackPromptShown(feedback.type);
    m_center.post(QString::fromLatin1(ScreenNotificationNames::FeedbackRatingsShown));
}

void DashboardFeedbackViewModel::finishRating() {
    m_finished = true;
    m_center.post(QString::fromLatin1(ScreenNotificationNames::FeedbackRatingsGiven));
    m_questionVisible = false;
    m_greetingsVisible = true;
    emit changed();
    emit ratingFinished();
}

void DashboardFeedbackViewModel::thumbsUp() {
    if (m_finished)
        return;
    finishRating();
    const DashboardFeedbackModel feedbackModel = model();
    feedbackModel.personalizeServer(true);
    const DashboardFeedbackModel::PositiveFollowUp next = feedbackModel.recordPositiveRating();
    if (next == DashboardFeedbackModel::PositiveFollowUp::Nothing)
        return;
    const EngagementAlerts alerts(m_dependencies.environment.value_or(AlertEnvironment::shared()));
    AlertDescription prompt = next == DashboardFeedbackModel::PositiveFollowUp::RateOnStore
                                  ? alerts.rateOnStore(false, feedbackModel.preservedPreference(), feedbackModel.eventTracker())
                                  : alerts.referAFriend(feedbackModel.preservedPreference(), feedbackModel.user(),
                                                        feedbackModel.eventTracker());
    (m_dependencies.alerts ? m_dependencies.alerts : DialogAlertPresenter::shared())->present(std::move(prompt));
}

void DashboardFeedbackViewModel::thumbsDown() {
    if (m_finished)
        return;
    const DashboardFeedbackModel feedbackModel = model();
    feedbackModel.personalizeServer(false);
    feedbackModel.trackRating(RatingChoice::Bad, feedbackModel.feedback().type);
    m_sheetConnectionId = feedbackModel.currentConnectionId();
    emit ratingSheetRequested();
}

void DashboardFeedbackViewModel::ratingSheetEnded() {
    if (m_finished)
        return;
    model().markConnectionRated(m_sheetConnectionId);
    finishRating();
}

std::function<void()> DashboardFeedbackViewModel::sheetEndedWithoutView() const {
    return
        [rating = model(), connectionId = m_sheetConnectionId] { rating.markConnectionRated(connectionId); };
}
