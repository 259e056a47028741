#pragma once

#include <Clock.h>
#include <Keel.h>

#include <QString>

#include <functional>

// The countdown of the kill-switch alert after a failed connection: once a
// second the count goes down from 10; at 1 the alert it belongs to is ended
// and the connection is dialled again. Answering the alert first stops the
// countdown (stop()), and then nothing is re-dialled; no other alert is
// ever touched. Main thread.
class AutoDialModel {
public:
    static constexpr int Start = 10;
    static constexpr int End = 1;

    struct Dependencies {
        Clock* clock = nullptr;                 // none: the default clock
        std::function<Keel()> makeKeel;         // none: Keel::makeDefault()
        // Ends the alert this countdown belongs to (when it is on screen).
        std::function<void()> endOwnAlert;
        // Each new count's text.
        std::function<void(const QString&)> textChanged;
    };

    explicit AutoDialModel(Dependencies dependencies);

    // Starts counting; once.
    void start();
    // The alert was answered: no more ticks, no re-dial.
    void stop();

    int count() const { return m_count; }
    bool isRunning() const { return m_timer.isActive(); }
    // The text for `count`.
    static QString text(int count);

private:
    void tick();

    Dependencies m_dependencies;
    ScopedTimer m_timer;
    int m_count = Start;
    bool m_stopped = false;
};
