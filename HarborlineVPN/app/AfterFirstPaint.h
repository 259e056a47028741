#pragma once

#include <Clock.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

// Runs a step of the launch once a window is on screen: after the first
// paint of the window (or of a widget in it) has been flushed, or after
// `limit` on `clock` when the window is not painted by then (a window the
// desktop does not expose, such as one on another workspace), whichever
// comes first. The step runs once, from the event loop, never from within
// run(); it is dropped with the window.
class AfterFirstPaint : public QObject {
public:
    static void run(QWidget* window, std::chrono::milliseconds limit, std::function<void()> step,
                    Clock& clock = Clock::defaultClock());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QWidget* window, std::chrono::milliseconds limit, std::function<void()> step, Clock& clock);
    void fire();

    QPointer<QWidget> m_window;
    std::function<void()> m_step;
    ScopedTimer m_limit;
    bool m_painted = false;
};
