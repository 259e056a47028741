#include "NotificationCenterService.h"

#include <FirebaseConfiguration.h>
#include <NCImages.h>
#include <NCManagerBuilder.h>
#include <ScreenNotificationNames.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotificationBridge, "hv.notifications", QtInfoMsg)

namespace {

std::shared_ptr<INCManager>& slot() {
    static std::shared_ptr<INCManager> manager;
    return manager;
}

} // namespace

NotificationCenterService::NotificationCenterService(Dependencies dependencies)
    : m_dependencies(std::move(dependencies)),
      m_center(m_dependencies.center ? *m_dependencies.center : NotificationCenter::defaultCenter()) {}

std::shared_ptr<NotificationCenterService> NotificationCenterService::make() {
    return make(Dependencies{});
}

std::shared_ptr<NotificationCenterService> NotificationCenterService::make(Dependencies dependencies) {
    return std::shared_ptr<NotificationCenterService>(new NotificationCenterService(std::move(dependencies)));
}

std::shared_ptr<INCManager> NotificationCenterService::sharedManager() {
    return slot();
}

void NotificationCenterService::setSharedManager(std::shared_ptr<INCManager> manager) {
    slot() = std::move(manager);
}

User NotificationCenterService::user() const {
    return m_dependencies.user ? m_dependencies.user() : User();
}

NotificationsListModel NotificationCenterService::makeListModel() const {
    return m_dependencies.makeListModel ? m_dependencies.makeListModel() : NotificationsListModel();
}

void NotificationCenterService::configure() {
    // The previous account's list stops listening before the next starts,
    // so no batch of the old account reaches the screen afterwards.
    removeManager();
    NCManagerBuilder builder;
    builder.firebaseConfiguration(shared_from_this()).listener(shared_from_this());
    if (m_dependencies.clock)
        builder.clock(*m_dependencies.clock);
    slot() = builder.build();
    m_center.post(QString::fromLatin1(ScreenNotificationNames::NotificationCenterDidConfigure));
}

void NotificationCenterService::removeManager() {
    if (const std::shared_ptr<INCManager> manager = slot())
        manager->remove();
}

std::optional<FirestorePath> NotificationCenterService::collectionPath(const std::optional<QString>& uuid,
                                                                       const std::optional<QString>& vpnUsername) {
    if (!uuid || !vpnUsername)
        return std::nullopt;
    // Each name must be one segment: a "/" in it would lead to another
    // account's documents.
    return FirestorePath::fromSegments({QStringLiteral("users"), *uuid, QStringLiteral("vpn_accounts"), *vpnUsername,
                                        QStringLiteral("notification")});
}

std::shared_ptr<INotificationDatastore> NotificationCenterService::firebaseConfiguration() {
    const User account = user();
    const auto path = collectionPath(account.uuid(), account.vpnUsername());
    if (!path) {
        qCInfo(lcNotificationBridge) << "no notification feed without the account's uuid and VPN user name";
        return nullptr;
    }
    if (m_dependencies.makeDatastore)
        return m_dependencies.makeDatastore(*path);
    if (!m_dependencies.firestore)
        return nullptr;
    return std::make_shared<FirebaseConfiguration>(
        *path, m_dependencies.firestore, m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock());
}

void NotificationCenterService::unreadCountChanged(int count) {
    user().setUnreadNotificationCount(count);
    m_center.post(QString::fromLatin1(ScreenNotificationNames::UpdateUnreadCountNotification), count);
}

void NotificationCenterService::didReceive(const NotificationItem& item) {
    track(AnalyticsEvent::AppReceiveNotification, item, std::nullopt);
}

void NotificationCenterService::didView(const NotificationItem& item) {
    track(AnalyticsEvent::AppViewNotification, item, std::nullopt);
}

void NotificationCenterService::didSelect(ActionType action, const NotificationItem& item,
                                          const std::optional<NotificationItemCTA>& cta) {
    switch (action) {
    case ActionType::NOTIFICATION_DISMISS:
        track(AnalyticsEvent::AppClearNotification, item, cta);
        makeListModel().deleteNotification(item.id.value_or(QString()),
                                           applyOnSuccess({NotificationChangeType::Deleted, item}));
        break;
    case ActionType::NOTIFICATION_ACTION:
        if (!item.isRead && item.id) {
            NotificationItem read = item;
            read.isRead = true;
            makeListModel().markRead(*item.id, applyOnSuccess({NotificationChangeType::Updated, read}));
        }
        handleCTA(item, cta);
        break;
    }
}

NotificationsListModel::Completion
NotificationCenterService::applyOnSuccess(const DataChangeDTO<NotificationItem>& change) const {
    // The list the card came from, and only while it is still the one in
    // the slot's place: a later account's list never hears of it.
    return [manager = std::weak_ptr<INCManager>(slot()), change](const std::optional<RequestError>& error) {
        if (error)
            return;
        if (const std::shared_ptr<INCManager> current = manager.lock(); current && current == slot())
            current->applyLocalChange(change);
    };
}

void NotificationCenterService::handleCTA(const NotificationItem& item,
                                          const std::optional<NotificationItemCTA>& cta) const {
    if (!cta || !cta->action)
        return;
    track(AnalyticsEvent::AppClickNotification, item, cta);
    const char* name = nullptr;
    switch (*cta->action) {
    case ActionArgs::OPEN_URL:
        name = ScreenNotificationNames::OpenUrlPushNotification;
        break;
    case ActionArgs::OPEN_APP:
        name = ScreenNotificationNames::OpenAppPushNotification;
        break;
    case ActionArgs::OPEN_SCREEN:
        name = ScreenNotificationNames::OpenScreenPushNotification;
        break;
    case ActionArgs::OPEN_MEMBER_AREA:
        name = ScreenNotificationNames::OpenMemberAreaPushNotification;
        break;
    case ActionArgs::QUICK_CONNECT:
        m_center.post(QString::fromLatin1(ScreenNotificationNames::QuickConnectPushNotification));
        return;
    }
    m_center.post(QString::fromLatin1(name), cta->destination);
}

void NotificationCenterService::track(AnalyticsEvent event, const NotificationItem& item,
                                      const std::optional<NotificationItemCTA>& cta) const {
    (m_dependencies.tracker ? m_dependencies.tracker() : EventTracker::makeDefault())
        .track(event, eventProperties(item, cta));
}

QVariantMap NotificationCenterService::eventProperties(const NotificationItem& item,
                                                       const std::optional<NotificationItemCTA>& cta) {
    auto action = [](const std::optional<NotificationItemCTA>& c) {
        return c && c->action ? rawValue(*c->action) : QString();
    };
    auto title = [](const std::optional<NotificationItemCTA>& c) {
        return c ? c->title.localizedText() : QString();
    };
    auto destination = [](const std::optional<NotificationItemCTA>& c) { return c ? c->destination : QString(); };
    const auto icon = categoryImage(item);
    return QVariantMap{
        {QStringLiteral("title"), item.title.localizedText()},
        {QStringLiteral("type"), rawValue(item.type)},
        {QStringLiteral("icon"), icon ? rawValue(*icon) : QString()},
        {QStringLiteral("category"), item.category},
        {QStringLiteral("body"), item.description.localizedText()},
        {QStringLiteral("action"), action(cta)},
        {QStringLiteral("destination"), destination(cta)},
        {QStringLiteral("cta_primary_title"), title(item.ctaPrimary)},
        {QStringLiteral("cta_primary_action"), action(item.ctaPrimary)},
        {QStringLiteral("cta_primary_destination"), destination(item.ctaPrimary)},
        {QStringLiteral("cta_secondary_title"), title(item.ctaSecondary)},
        {QStringLiteral("cta_secondary_action"), action(item.ctaSecondary)},
        {QStringLiteral("cta_secondary_destination"), destination(item.ctaSecondary)},
        {QStringLiteral("cta_clicked"), cta && cta->type ? rawValue(*cta->type) : QString()},
        {QStringLiteral("campaign_id"), item.campaignId.value_or(QString())},
        {QStringLiteral("message_id"), item.messageId.value_or(QString())},
        {QStringLiteral("origin"), QStringLiteral("firestore")},
    };
}
