#pragma once

#include <AlertPresenting.h>
#include <AppPreferences.h>
#include <EventTracker.h>
#include <Keel.h>
#include <PreservedPreferences.h>
#include <SystemExtensionStatus.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// The protocol choice behind the Protocol pane: stores a new protocol and,
// while a tunnel is up, asks whether to reconnect with it; reduces the two
// VPN system extensions (OpenVPN, WireGuard) to one state; reports a help
// request for a failed extension. Keeps no copy of any setting. Main thread.
class ProtocolsModel {
public:
    // True when the change applies now (the user agreed, or there was
    // nothing to reconnect); false when it was declined or could not be asked.
    using Completion = std::function<void(bool apply)>;

    ProtocolsModel(PreservedPreferences preferences, AppPreferences appPreferences, Keel keel,
                   EventTracker eventTracker, std::shared_ptr<AlertPresenting> alerts = nullptr);

    // The window the reconnect question attaches to; none: it cannot be asked.
    void setWindow(QWidget* window) { m_window = window; }

    // Stores `protocol`; while connected asks whether to reconnect with it.
    void setSelectedProtocol(VPNProtocol protocol);

    // The reconnect question for a change to `protocol`. Completes exactly
    // once: with true before the re-dial when the user agrees (so that the
    // caller stores the change the re-dial is to use), with true without a
    // question when there is no last connection to go back to, and with false
    // when the user declines or no window can show the question. A refused
    // re-dial is shown through the connect-refusal alerts.
    void changeProtocolWithReconnect(VPNProtocol protocol, Completion completion);

    // Not installed when either extension is not installed or has no known
    // state; else the first of failed, approval, restart that either has;
    // else activated.
    SystemExtensionStatus extensionStatus() const;
    // The OpenVPN extension's error code when it failed, else WireGuard's
    // when it failed, else 0.
    qint64 extensionErrorCode() const;
    // "OVPN" when the OpenVPN extension failed, else "WireGuard".
    QString failedExtensionType() const;
    // Event 125 for a help request about a failed extension.
    void trackExtensionError(const QString& type) const;

    static QString eventText(SystemExtensionStatus status);

    const PreservedPreferences& preferences() const { return m_preferences; }
    const AppPreferences& appPreferences() const { return m_appPreferences; }
    const Keel& keel() const { return m_keel; }
    std::shared_ptr<AlertPresenting> alerts() const { return m_alerts; }
    QWidget* window() const { return m_window; }

private:
    std::optional<SystemExtensionStatus> stored(const char* key) const;
    static void reconnect(const Keel& keel, const std::shared_ptr<AlertPresenting>& alerts,
                          const LastConnection& last);

    PreservedPreferences m_preferences;
    AppPreferences m_appPreferences;
    Keel m_keel;
    EventTracker m_eventTracker;
    std::shared_ptr<AlertPresenting> m_alerts;
    QPointer<QWidget> m_window;
};
