#pragma once

#include "ConnectionModel.h"
#include "RatingChoice.h"

#include <AppPreferences.h>
#include <Clock.h>
#include <EventTracker.h>
#include <Keel.h>
#include <PreservedPreferences.h>
#include <User.h>

#include <QDate>

#include <optional>

// The rating view's decisions and records: whether a rating is due for the
// current connection, which question to ask, the analytics of the prompt
// and of a rating, what follows a thumbs-up, and the liked or disliked mark
// on the data centre just used.
class DashboardFeedbackModel {
public:
    // What the rating view offers after a thumbs-up.
    enum class PositiveFollowUp { RateOnStore = 0, ReferAFriend = 1, Nothing = 2 };
    // A sign-up this many whole weeks away (either way) counts as a settled user.
    static constexpr qint64 SettledAfterWeeks = 5;

    DashboardFeedbackModel(Keel keel, AppPreferences appPreference, PreservedPreferences preservedPreference,
                           EventTracker eventTracker, User user, Clock& clock = Clock::defaultClock());
    static DashboardFeedbackModel makeDefault();

    // Due while the engine's connection id differs from the last rated one.
    bool shouldAskForFeedback() const;
    ConnectionModel::Feedback feedback() const;
    // "UserPreferences.signUpDate" as "yyyy-MM-dd"; none when absent or not a date.
    std::optional<QDate> signUpDate() const;

    // 55 "app_view_session_prompt".
    void trackPromptShown(ConnectionModel::Feedback::FeedbackType type) const;
    // 56 "app_rate_session".
    void trackRating(RatingChoice choice, ConnectionModel::Feedback::FeedbackType type) const;
    // Sends the "good" rating, marks the connection rated, records a
    // confirmed desired outcome, and says what to offer next.
    PositiveFollowUp recordPositiveRating() const;
    // The current connection counts as rated from now on.
    void markConnectionRated() const;
    // That connection counts as rated (it may have ended meanwhile).
    void markConnectionRated(const std::optional<QString>& connectionId) const;
    std::optional<QString> currentConnectionId() const;
    void personalizeServer(bool liked) const;

    const PreservedPreferences& preservedPreference() const { return m_preservedPreference; }
    const User& user() const { return m_user; }
    const EventTracker& eventTracker() const { return m_eventTracker; }

private:
    QVariantMap storedConnectionProperties() const;

    Keel m_keel;
    AppPreferences m_appPreference;
    PreservedPreferences m_preservedPreference;
    EventTracker m_eventTracker;
    User m_user;
    Clock* m_clock;
};
