#pragma once

#include "FeedbackAnimator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Presents the rating view over the dashboard with a FeedbackAnimator and
// takes it away again: the view becomes a child of `source`, below the
// star (`anchor`), until its dismissal ends.
class FeedbackAnimationSegue {
public:
    FeedbackAnimationSegue(QString identifier, QWidget* source, QWidget* anchor, QWidget* destination,
                           Clock& clock = Clock::defaultClock());

    const QString& identifier() const { return m_identifier; }
    QWidget* destination() const { return m_destination; }

    // The destination opens no higher than `top` in the source.
    void setTop(int top) { m_top = top; }
    // The presented destination follows a new top.
    void moveTop(int top) {
        m_top = top;
        m_animator.moveTop(top);
    }
    // Nothing happens without a source or a destination.
    void perform();
    // Shrinks the destination away and deletes it; then `done`.
    void dismiss(std::function<void()> done = {});
    bool isAnimating() const { return m_animator.isRunning(); }

private:
    QString m_identifier;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_destination;
    FeedbackAnimator m_animator;
    int m_top = 0;
};
