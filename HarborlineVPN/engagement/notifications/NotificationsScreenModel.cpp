#include "NotificationsScreenModel.h"

#include <AlertEnvironment.h>
#include <ScreenNotificationNames.h>
#include <ShellNavigation.h>

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcNotificationScreen, "hv.notifications.screen", QtInfoMsg)

NotificationsScreenModel::NotificationsScreenModel(QObject* parent) : NotificationsScreenModel(Environment{}, parent) {}

NotificationsScreenModel::NotificationsScreenModel(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()) {
    observe();
}

void NotificationsScreenModel::observe() {
    auto text = [this](const char* name, void (NotificationsScreenModel::*handler)(const QString&) const) {
        m_observations.push_back(m_center.addObserver(QString::fromLatin1(name), [this, handler](const Notification& n) {
            if (const auto* destination = n.objectAs<QString>())
                (this->*handler)(*destination);
        }));
    };
    text(ScreenNotificationNames::OpenUrlPushNotification, &NotificationsScreenModel::openURL);
    text(ScreenNotificationNames::OpenAppPushNotification, &NotificationsScreenModel::openApp);
    text(ScreenNotificationNames::OpenScreenPushNotification, &NotificationsScreenModel::openScreen);
    text(ScreenNotificationNames::OpenMemberAreaPushNotification, &NotificationsScreenModel::openMemberArea);
    m_observations.push_back(m_center.addObserver(
        QString::fromLatin1(ScreenNotificationNames::QuickConnectPushNotification),
        [this](const Notification&) { quickConnect(); }));
    m_observations.push_back(m_center.addObserver(
        QString::fromLatin1(ScreenNotificationNames::NotificationCenterDidConfigure),
        [this](const Notification&) { emit listChanged(); }));
}

NotificationActionPolicy NotificationsScreenModel::policy() const {
    return m_environment.policy ? *m_environment.policy : NotificationActionPolicy::fromBundle();
}

void NotificationsScreenModel::appear() const {
    const User user = m_environment.user ? m_environment.user() : User();
    (m_environment.tracker ? m_environment.tracker() : EventTracker::makeDefault())
        .track(AnalyticsEvent::AppViewNotificationCenter,
               QVariantMap{{QStringLiteral("pending_notifications"), user.unreadNotificationCount()}});
}

void NotificationsScreenModel::openURL(const QString& destination) const {
    const auto url = policy().webPage(destination);
    if (!url) {
        qCInfo(lcNotificationScreen) << "a notification's link that is not one of our https pages is not opened";
        return;
    }
    if (m_environment.openUrl)
        m_environment.openUrl(*url);
    else
        AlertEnvironment::shared().open(*url);
}

void NotificationsScreenModel::openApp(const QString& destination) const {
    const auto id = policy().desktopId(destination);
    if (!id) {
        qCInfo(lcNotificationScreen) << "a notification asked for an application that is not on the allowed list";
        return;
    }
    const bool started = m_environment.launchApp ? m_environment.launchApp(*id) : launchDesktopEntry(*id);
    if (!started)
        qCInfo(lcNotificationScreen) << "the application" << *id << "could not be started";
}

void NotificationsScreenModel::openScreen(const QString& destination) const {
    if (const auto tab = NotificationActionPolicy::screen(destination))
        ShellNavigation::show(*tab, m_center);
}

void NotificationsScreenModel::openMemberArea(const QString& destination) const {
    const auto path = NotificationActionPolicy::memberAreaPath(destination);
    if (!path) {
        qCInfo(lcNotificationScreen) << "an account-site destination that is not a path on that site is not opened";
        return;
    }
    const QUrl url = (m_environment.makeModel ? m_environment.makeModel() : NotificationsListModel()).memberAreaURL(*path);
    if (!url.isValid())
        return;
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        AlertEnvironment::shared().open(url);
}

void NotificationsScreenModel::quickConnect() const {
    (m_environment.makeModel ? m_environment.makeModel() : NotificationsListModel()).quickConnect();
}

bool NotificationsScreenModel::launchDesktopEntry(const QString& desktopId) {
    const QString file =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId + QStringLiteral(".desktop"));
    if (file.isEmpty())
        return false;
    // The entry is started by the desktop's launcher, never run as a path.
    return QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), file});
}
