#pragma once

#include <ClockAnimation.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Slides the connection details into the dashboard and out again: the
// panel sits at the bottom of the view that presents it, as tall as it
// needs or reaching up to `coverFrom` when that is higher, moved in
// by its own height from below the edge while it fades in (0.4 s,
// ease-out); a dismissal moves it back out while it fades (0.3 s), then
// hides it. Steps run on the clock. Main thread.
class ConnectionDetailAnimator : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds PresentationDuration{400};
    static constexpr std::chrono::milliseconds DismissalDuration{300};

    explicit ConnectionDetailAnimator(Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);

    // The panel's place inside `presenting` once it is in.
    static QRect shownFrame(const QWidget& presented, const QWidget& presenting, int coverFrom = -1);

    // `done` runs once it is in.
    void animatePresentation(QWidget* presented, QWidget* presenting, int coverFrom = -1,
                             std::function<void()> done = {});
    // `done` runs once the panel is out of sight.
    void animateDismissal(QWidget* presented, std::function<void()> done = {});
    bool isAnimating() const { return m_animation.isRunning(); }

private:
    ClockAnimation m_animation;
};
