#pragma once

#include "ClockAnimation.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>

class QWidget;

// Animates a card in and out of the bottom of the widget that presents it.
// Presenting: the card is placed at the presenter's bottom edge, centred,
// and a snapshot of it grows from 5 pixels inside that frame to the frame
// while fading in from 0.25 (0.25 s, ease-out); only then does the real card
// appear. Dismissing: a snapshot shrinks back and fades to 0.25 (0.15 s,
// linear), then the card is removed and deleted, and a presenter that adopts
// TransitionAnimatorNotifiable is told.
//
// The animator lives as a child of the card it presents, so the pair goes
// away together. Steps run on the clock; main thread only.
class BottomAnimator : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds PresentationDuration{250};
    static constexpr std::chrono::milliseconds DismissalDuration{150};
    static constexpr int SnapshotInset = 5;
    static constexpr qreal SnapshotOpacity = 0.25;

    explicit BottomAnimator(Clock& clock = Clock::defaultClock(), QObject* parent = nullptr);
    ~BottomAnimator() override;

    void animatePresentation(QWidget* presented, QWidget* presenting);
    void animateDismissal(QWidget* presented, QWidget* presenting);

    // The widget it presents to while the card is presented or coming in;
    // null once a dismissal has begun.
    QWidget* presenting() const { return m_presenting; }
    bool isAnimating() const { return m_animation.isRunning(); }
    // The snapshot standing in for the card during an animation; null
    // otherwise.
    QLabel* snapshot() const { return m_snapshot; }

private:
    QLabel* makeSnapshot(QWidget* presented, QWidget* presenting, const QRect& frame, qreal opacity);
    void animateSnapshot(std::chrono::milliseconds duration, QEasingCurve curve, QRect from, QRect to,
                         qreal fromOpacity, qreal toOpacity, std::function<void()> done);
    void removeSnapshot();

    ClockAnimation m_animation;
    QPointer<QWidget> m_presenting;
    QPointer<QLabel> m_snapshot;
};
