#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>

// Hears logind's "PrepareForSleep" on the system bus and calls back when the
// machine has woken up (the signal with false). Without a system bus, or
// when logind cannot be listened to, it says so once on the log and never
// calls back.
class WakeObserver : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Service = "org.freedesktop.login1";
    static constexpr const char* Path = "/org/freedesktop/login1";
    static constexpr const char* Interface = "org.freedesktop.login1.Manager";
    static constexpr const char* Signal = "PrepareForSleep";

    // `bus` none: the system bus.
    WakeObserver(std::optional<QDBusConnection> bus, std::function<void()> onWake, QObject* parent = nullptr);
    ~WakeObserver() override;

    // Starts listening; false (logged) when it cannot.
    bool start();
    void stop();
    bool isListening() const { return m_listening; }

private Q_SLOTS:
    void prepareForSleep(bool sleeping);

private:
    QDBusConnection m_bus;
    std::function<void()> m_onWake;
    bool m_listening = false;
};
