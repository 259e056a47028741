#include "ConnectionRatingModel.h"

#include <Networking.h>

ConnectionRatingModel::ConnectionRatingModel(Keel keel, EventTracker eventTracker, Networking& networking,
                                             AppManager& tokens)
    : m_keel(std::move(keel)), m_eventTracker(std::move(eventTracker)), m_networking(&networking), m_tokens(&tokens) {}

ConnectionRatingModel ConnectionRatingModel::makeDefault() {
    return ConnectionRatingModel(Keel::makeDefault(), EventTracker::makeDefault(), Networking::shared());
}

QString ConnectionRatingModel::ticketMessage(const QString& reason, const QString& comment) {
    QString message = QLatin1Char('[') + reason + QLatin1Char(']');
    if (!comment.isEmpty())
        message += QLatin1Char(' ') + comment;
    return message;
}

QVariantMap ConnectionRatingModel::ticketParameters(const QString& reason, const QString& comment) const {
    return QVariantMap{{QStringLiteral("message"), ticketMessage(reason, comment)},
                       {QStringLiteral("uuid"), m_tokens->customer_id}};
}

void ConnectionRatingModel::submitTicket(const QString& reason, const QString& comment, Completion completion) const {
    m_networking->post<SubmitTicketAPIResponseModel>(Endpoint::SubmitTicket, ticketParameters(reason, comment),
                                                     std::move(completion));
}

QVariantMap ConnectionRatingModel::properties(const QString& reason, const QString& comment, bool submit) const {
    const Keel::ConnectionInfo info = m_keel.connectionInfo();
    return QVariantMap{
        {QStringLiteral("server_ip"), info.connectedIp.value_or(QString())},
        {QStringLiteral("server_dns"), info.connectionDns.value_or(QString())},
        {QStringLiteral("selected_protocol_name"), info.selectedProtocol.value_or(QString())},
        {QStringLiteral("dialed_protocol_name"), info.dialedProtocol.value_or(QString())},
        {QStringLiteral("type"), QStringLiteral("rating")},
        {QStringLiteral("prompt-type"), QStringLiteral("in-session")},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("comment"), comment},
        {QStringLiteral("submit"), submit},
    };
}

void ConnectionRatingModel::trackFeedback(const QString& reason, const QString& comment, bool submit) const {
    m_eventTracker.track(AnalyticsEvent::AppFeedbackSession, properties(reason, comment, submit));
}

void ConnectionRatingModel::trackFeedbackFailed(const QString& reason, const QString& comment) const {
    m_eventTracker.track(AnalyticsEvent::AppFailFeedbackSession, properties(reason, comment, false));
}
