#include "ReferAFriendMessageModel.h"

#include <L10n.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>

ReferAFriendMessageModel::ReferAFriendMessageModel(QObject* parent) : ReferAFriendMessageModel(Dependencies{}, parent) {}

ReferAFriendMessageModel::ReferAFriendMessageModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_center(m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter()) {
    m_observers.observe(ScreenNotificationNames::ConnectionDetailOpen, [this](const Notification& n) {
        if (const bool* open = n.objectAs<bool>())
            setHide(*open);
    });
    m_observers.observe(Keel::VPNStateNotification, [this](const Notification& n) {
        if (const auto* info = n.objectAs<Keel::ConnectionInfo>())
            stateChanged(info->state);
    });
}

QString ReferAFriendMessageModel::messageText() const {
    return L10n::text("dashboard.refer.a.friend.message");
}

QString ReferAFriendMessageModel::buttonText() const {
    return L10n::text("dashboard.refer.a.friend.button.text");
}

QString ReferAFriendMessageModel::plainMessage() const {
    return messageText() + QLatin1Char(' ') + buttonText();
}

void ReferAFriendMessageModel::stateChanged(KeelConnectionState state) {
    switch (state) {
    case KeelConnectionState::Connected:
    case KeelConnectionState::Disconnected:
    case KeelConnectionState::UnableToConnect:
        setHide(false);
        break;
    case KeelConnectionState::Connecting:
        setHide(true);
        break;
    default:
        break;
    }
}

void ReferAFriendMessageModel::setHide(bool hide) {
    if (m_hide == hide)
        return;
    m_hide = hide;
    emit hideChanged(hide);
}

QVariantMap ReferAFriendMessageModel::properties(bool clicked) const {
    QVariantMap properties{
        {QStringLiteral("title"), QString()},
        {QStringLiteral("type"), QStringLiteral("banner")},
        {QStringLiteral("body"), plainMessage()},
        {QStringLiteral("cta_clicked"), QStringLiteral("primary")},
        {QStringLiteral("cta_primary_title"), buttonText()},
        {QStringLiteral("cta_primary_action"), QStringLiteral("open-screen")},
        {QStringLiteral("cta_primary_destination"), QStringLiteral("refer-a-friend")},
        {QStringLiteral("origin"), QStringLiteral("local")},
    };
    if (clicked)
        properties.insert(QStringLiteral("category"), QString());
    return properties;
}

void ReferAFriendMessageModel::appeared() const {
    const EventTracker tracker = m_dependencies.eventTracker.value_or(EventTracker::makeDefault());
    tracker.track(AnalyticsEvent::AppViewNotification, properties(false));
}

void ReferAFriendMessageModel::clicked() const {
    const EventTracker tracker = m_dependencies.eventTracker.value_or(EventTracker::makeDefault());
    tracker.track(AnalyticsEvent::AppClickNotification, properties(true));
    ShellNavigation::show(AppMainTab::ReferFriend, m_center);
}
