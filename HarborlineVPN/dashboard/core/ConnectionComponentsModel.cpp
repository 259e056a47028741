#include "ConnectionComponentsModel.h"

#include <AlertAddresses.h>
#include <AnalyticsEvent.h>
#include <AnalyticsEvents.h>
#include <AppLinks.h>

#include <QUrl>

ConnectionComponentsModel::ConnectionComponentsModel(User user, EventTracker eventTracker, AlertEnvironment environment)
    : m_user(std::move(user)), m_eventTracker(std::move(eventTracker)), m_environment(std::move(environment)) {}

bool ConnectionComponentsModel::isExpired() const {
    return m_user.status() == User::Status::Expired;
}

void ConnectionComponentsModel::trackViewTroubleshoot(const QString& vpnState, bool isTimeout,
                                                      const std::optional<QVariantMap>& properties) const {
    QVariantMap values = properties.value_or(QVariantMap{});
    values.insert(QStringLiteral("vpn_state"), vpnState);
    values.insert(QStringLiteral("is_timeout"), isTimeout);
    m_eventTracker.track(AnalyticsEvent::AppViewTroubleshoot, values);
}

void ConnectionComponentsModel::trackStartTroubleshoot(const QString& vpnState, const QString& action,
                                                       const std::optional<QVariantMap>& properties) const {
    QVariantMap values = properties.value_or(QVariantMap{});
    values.insert(QStringLiteral("vpn_state"), vpnState);
    values.insert(QStringLiteral("action"), action);
    m_eventTracker.track(AnalyticsEvent::AppStartTroubleshoot, values);
}

void ConnectionComponentsModel::trackCancelTroubleshoot(const std::optional<QVariantMap>& properties) const {
    QVariantMap values = properties.value_or(QVariantMap{});
    values.insert(QStringLiteral("source"), QStringLiteral("topbar"));
    m_eventTracker.track(AnalyticsEvent::AppCancelTroubleshoot, values);
}

void ConnectionComponentsModel::trackTopbarShown(const NotificationBarMessage& item) const {
    AnalyticsEvents::trackTopbarShown(m_eventTracker, item.title, item.message, item.primaryButtonTitle,
                                      item.secondaryButtonTitle, item.closeable);
}

void ConnectionComponentsModel::trackTopbarClosed(const QString& message, const QString& primaryCtaTitle,
                                                  const QString& secondaryCtaTitle) const {
    m_eventTracker.track(AnalyticsEvent::AppClickCloseTopbar,
                         QVariantMap{{QStringLiteral("message"), message},
                                     {QStringLiteral("primary_cta_title"), primaryCtaTitle},
                                     {QStringLiteral("secondary_cta_title"), secondaryCtaTitle}});
}

void ConnectionComponentsModel::openMembersArea() const {
    m_environment.open(appendingAppQueryItems(QUrl(AlertAddresses::membersHome())));
}
