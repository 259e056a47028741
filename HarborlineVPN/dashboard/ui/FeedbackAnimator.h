#pragma once

#include <ClockAnimation.h>

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <functional>

// How the rating view comes and goes: it springs out of the star's corner
// (its top-right corner at the star's centre, under the star), wobbles
// once, and shrinks back into that corner when dismissed. Steps run on a
// Clock, so tests advance a ManualClock.
class FeedbackAnimator {
public:
    static constexpr std::chrono::milliseconds OpenDuration{450};
    static constexpr std::chrono::milliseconds NudgeDuration{300};
    static constexpr std::chrono::milliseconds CloseDuration{250};

    explicit FeedbackAnimator(Clock& clock = Clock::defaultClock());

    // Where a view of `viewSize` goes in a host of `hostSize`: its top-right
    // corner at the anchor's centre; without an anchor, at the host's
    // top-right corner; never above `top` nor past the host's left edge.
    static QRect presentationFrame(QSize hostSize, const QRect* anchor, QSize viewSize, int top = 0);
    // `frame` scaled by `scale` towards its top-right corner.
    static QRect scaled(const QRect& frame, qreal scale);

    // Places `view` in `host` under `anchor` (may be null), not above `top`,
    // and opens it.
    void animatePresentation(QWidget* host, QWidget* anchor, QWidget* view, int top = 0);
    // Shrinks `view` away, then runs `done`.
    void animateDismissal(QWidget* view, std::function<void()> done);
    bool isRunning() const { return m_animation.isRunning(); }
    // The presented view's top moves to `top` (its host laid out again); a
    // running step goes on from there.
    void moveTop(int top);

private:
    void nudge();

    ClockAnimation m_animation;
    QPointer<QWidget> m_view;
    QRect m_frame;
};
