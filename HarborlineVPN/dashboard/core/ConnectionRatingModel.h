#pragma once

#include <ApiResult.h>
#include <AppManager.h>
#include <EventTracker.h>
#include <Keel.h>
#include <SubmitTicketAPIResponseModel.h>

#include <QString>
#include <QVariantMap>

#include <functional>

class Networking;

// Sends a thumbs-down's reason and comment to the support desk as a ticket
// and reports the rating's outcome to analytics. The ticket's text is never
// logged.
class ConnectionRatingModel {
public:
    using Completion = std::function<void(const ApiResult<SubmitTicketAPIResponseModel>&)>;

    ConnectionRatingModel(Keel keel, EventTracker eventTracker, Networking& networking,
                          AppManager& tokens = AppManager::shared());
    static ConnectionRatingModel makeDefault();

    // "[title]", then a space and the comment when there is one.
    static QString ticketMessage(const QString& reason, const QString& comment);
    // "message" and "uuid" (the customer id).
    QVariantMap ticketParameters(const QString& reason, const QString& comment) const;
    // Completes once, on the main thread.
    void submitTicket(const QString& reason, const QString& comment, Completion completion) const;

    // 57 "app_feedback_session".
    void trackFeedback(const QString& reason, const QString& comment, bool submit) const;
    // 58 "app_fail_feedback_session".
    void trackFeedbackFailed(const QString& reason, const QString& comment) const;

private:
    QVariantMap properties(const QString& reason, const QString& comment, bool submit) const;

    Keel m_keel;
    EventTracker m_eventTracker;
    Networking* m_networking;
    AppManager* m_tokens;
};
