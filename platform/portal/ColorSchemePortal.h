#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// Whether the desktop prefers dark windows: the portal's
// "org.freedesktop.appearance" "color-scheme" setting (1 prefer dark,
// 0 no preference, 2 prefer light), read at start() and followed through the
// portal's SettingChanged signal. Without a portal the desktop counts as
// light. Main thread.
class ColorSchemePortal : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Service = "org.freedesktop.portal.Desktop";
    static constexpr const char* Path = "/org/freedesktop/portal/desktop";
    static constexpr const char* Interface = "org.freedesktop.portal.Settings";
    static constexpr const char* Namespace = "org.freedesktop.appearance";
    static constexpr const char* Key = "color-scheme";
    static constexpr int PreferDark = 1;

    explicit ColorSchemePortal(QDBusConnection sessionBus, QObject* parent = nullptr);

    // Reads the setting and starts following it. False when the portal did
    // not answer (the desktop then counts as light; changes are still
    // followed should a portal appear).
    bool start();
    bool prefersDark() const { return m_prefersDark; }

    // The setting's value as a portal sends it: an unsigned integer, possibly
    // wrapped in one more variant by the older Read call.
    static bool prefersDark(const QVariant& value);

signals:
    void prefersDarkChanged(bool prefersDark);

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void update(bool prefersDark);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
    bool m_listening = false;
};
