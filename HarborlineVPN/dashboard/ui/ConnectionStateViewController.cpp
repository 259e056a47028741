#include "ConnectionStateViewController.h"

#include <AccountAlerts.h>
#include <DesktopNotification.h>
#include <DialogAlertPresenter.h>
#include <L10n.h>
#include <ScreenNotificationNames.h>

ConnectionStateViewController::ConnectionStateViewController(QWidget* parent)
    : ConnectionStateViewController(Dependencies{}, parent) {}

ConnectionStateViewController::ConnectionStateViewController(Dependencies dependencies, QWidget* parent)
    : QStackedWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("connectionStateView"));
    m_content = new ConnectionComponentsController(m_dependencies.content, this);
    TroubleshootEnvironment troubleshoot = m_dependencies.troubleshoot;
    if (!troubleshoot.center)
        troubleshoot.center = m_dependencies.content.model.center;
    m_troubleshoot = new TroubleshootViewController(std::move(troubleshoot), this);
    addWidget(m_content);
    addWidget(m_troubleshoot);
    if (m_dependencies.makeNotifications) {
        m_notifications = m_dependencies.makeNotifications([this] { setCurrentIndex(0); });
        if (m_notifications) {
            addWidget(m_notifications);
            m_content->setNotificationsEntryVisible(true);
            connect(m_content, &ConnectionComponentsController::notificationsRequested, this, [this] {
                if (m_notifications)
                    setCurrentWidget(m_notifications);
            });
        }
    }
    // The engine posts on the SDK's threads: pages change and the desktop is
    // told on the main thread.
    m_observers.observe(Keel::VPNStateNotification, [this](const Notification& n) {
        if (const auto* info = n.objectAs<Keel::ConnectionInfo>())
            stateChanged(*info);
    });
    m_observers.observe(ScreenNotificationNames::RequestTroubleshootForUTC,
                        [this](const Notification& n) { troubleshootRequested(n); });
    m_observers.observe(ScreenNotificationNames::DismissTroubleshootForUTC,
                        [this](const Notification&) { setCurrentIndex(0); });
    m_observers.observe(PreservedPreferences::PasswordChangedNotification, [this](const Notification& n) {
        const bool* changed = n.objectAs<bool>();
        if (!changed || !*changed)
            return;
        const auto& alerts = m_dependencies.content.alerts;
        (alerts ? alerts : DialogAlertPresenter::shared())
            ->present(AccountAlerts().passwordChanged(AppScreen::Dashboard, EventTracker::makeDefault()));
    });
}

void ConnectionStateViewController::showFirstScreen() {
    setCurrentWidget(m_content);
}

void ConnectionStateViewController::troubleshootRequested(const Notification& notification) {
    // What the request does not carry (or carries as something else) is
    // cleared on the pane.
    const QVariantMap* object = notification.objectAs<QVariantMap>();
    const QVariantMap request = object ? *object : QVariantMap();
    std::optional<QVariantMap> utcProperties;
    const QVariant properties = request.value(QStringLiteral("utcProperties"));
    if (properties.typeId() == QMetaType::QVariantMap)
        utcProperties = properties.toMap();
    std::optional<AppError> error;
    const QVariant failure = request.value(QStringLiteral("error"));
    if (failure.metaType() == QMetaType::fromType<AppError>())
        error = failure.value<AppError>();
    m_troubleshoot->requestTroubleshoot(std::move(utcProperties), std::move(error));
    setCurrentIndex(1);
}

void ConnectionStateViewController::stateChanged(const Keel::ConnectionInfo& info) {
    const auto& preference = m_dependencies.content.model.preference;
    const bool allowed = (preference ? preference() : PreservedPreferences()).allowVPNNotifications();
    switch (info.state) {
    case KeelConnectionState::Connected:
        if (allowed)
            notify("keel.connected-notification.message");
        break;
    case KeelConnectionState::Connecting:
        setCurrentIndex(0);
        break;
    case KeelConnectionState::Disconnected:
        if (allowed && !info.cancelled)
            notify("keel.disconnected-notification.message");
        break;
    default:
        break;
    }
}

void ConnectionStateViewController::notify(const char* key) const {
    const QString message = L10n::text(key);
    if (m_dependencies.notify)
        m_dependencies.notify(message);
    else
        DesktopNotification::showConnectionNotification(message);
}
