#include "DashboardFeedbackModel.h"

#include "FeedbackContainerModel.h"

#include <L10n.h>
#include <PersonalizeServerModel.h>

DashboardFeedbackModel::DashboardFeedbackModel(Keel keel, AppPreferences appPreference,
                                               PreservedPreferences preservedPreference, EventTracker eventTracker,
                                               User user, Clock& clock)
    : m_keel(std::move(keel)), m_appPreference(std::move(appPreference)),
      m_preservedPreference(std::move(preservedPreference)), m_eventTracker(std::move(eventTracker)),
      m_user(std::move(user)), m_clock(&clock) {}

DashboardFeedbackModel DashboardFeedbackModel::makeDefault() {
    return DashboardFeedbackModel(Keel::makeDefault(), AppPreferences(), PreservedPreferences(),
                                  EventTracker::makeDefault(), User());
}

bool DashboardFeedbackModel::shouldAskForFeedback() const {
    return FeedbackContainerModel::isFeedbackDue(m_appPreference.defaults());
}

ConnectionModel::Feedback DashboardFeedbackModel::feedback() const {
    ConnectionModel::Feedback feedback;
    feedback.type = m_preservedPreference.desiredOutcomeAchieved() ? ConnectionModel::Feedback::FeedbackType::Rating
                                                                   : ConnectionModel::Feedback::FeedbackType::DO;
    feedback.greetings = L10n::text("connection.rating.greetings.message");
    return feedback;
}

std::optional<QDate> DashboardFeedbackModel::signUpDate() const {
    const QDate date = QDate::fromString(m_user.signUpDate().value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QVariantMap DashboardFeedbackModel::storedConnectionProperties() const {
    return m_appPreference.defaults()
        .dictionary(QString::fromLatin1(AppPreferences::MixpanelConnectedPropertiesKey))
        .value_or(QVariantMap());
}

void DashboardFeedbackModel::trackPromptShown(ConnectionModel::Feedback::FeedbackType type) const {
    QVariantMap properties = storedConnectionProperties();
    properties.insert(QStringLiteral("type"), ConnectionModel::Feedback::rawValue(type));
    properties.insert(QStringLiteral("prompt-type"), QStringLiteral("in-session"));
    m_eventTracker.track(AnalyticsEvent::AppViewSessionPrompt, properties);
}

void DashboardFeedbackModel::trackRating(RatingChoice choice, ConnectionModel::Feedback::FeedbackType type) const {
    const Keel::ConnectionInfo info = m_keel.connectionInfo();
    QVariantMap properties = storedConnectionProperties();
    properties.insert(QStringLiteral("server_ip"), info.connectedIp.value_or(QString()));
    properties.insert(QStringLiteral("server_dns"), info.connectionDns.value_or(QString()));
    properties.insert(QStringLiteral("selected_protocol_name"), info.selectedProtocol.value_or(QString()));
    properties.insert(QStringLiteral("dialed_protocol_name"), info.dialedProtocol.value_or(QString()));
    properties.insert(QStringLiteral("type"), ConnectionModel::Feedback::rawValue(type));
    properties.insert(QStringLiteral("prompt-type"), QStringLiteral("in-session"));
    properties.insert(QStringLiteral("rating"), ratingChoiceText(choice));
    m_eventTracker.track(AnalyticsEvent::AppRateSession, properties);
}

void DashboardFeedbackModel::markConnectionRated() const {
    markConnectionRated(currentConnectionId());
}

void DashboardFeedbackModel::markConnectionRated(const std::optional<QString>& connectionId) const {
    AppPreferences preferences = m_appPreference;
    preferences.setLastFeedbackConnectionId(connectionId);
}

std::optional<QString> DashboardFeedbackModel::currentConnectionId() const {
    return m_appPreference.onGoingConnectionId();
}

DashboardFeedbackModel::PositiveFollowUp DashboardFeedbackModel::recordPositiveRating() const {
    const ConnectionModel::Feedback::FeedbackType type = feedback().type;
    trackRating(RatingChoice::Good, type);
    markConnectionRated();
    if (type == ConnectionModel::Feedback::FeedbackType::DO) {
        PreservedPreferences preferences = m_preservedPreference;
        preferences.setDesiredOutcomeAchieved(true);
    }
    const std::optional<QDate> signUp = signUpDate();
    if (!signUp)
        return PositiveFollowUp::Nothing;
    // Whole weeks between now and the sign-up day's midnight, either way.
    const qint64 weekMs = qint64(7) * 24 * 3600 * 1000;
    const qint64 weeks = qAbs(m_clock->now().msecsTo(signUp->startOfDay()) / weekMs);
    if (weeks < SettledAfterWeeks)
        return PositiveFollowUp::Nothing;
    if (!m_preservedPreference.ratedOnStore())
        return PositiveFollowUp::RateOnStore;
    if (!m_preservedPreference.referredAFriend())
        return PositiveFollowUp::ReferAFriend;
    return PositiveFollowUp::Nothing;
}

void DashboardFeedbackModel::personalizeServer(bool liked) const {
    PersonalizeServerModel(m_preservedPreference, m_appPreference).update(liked);
}
