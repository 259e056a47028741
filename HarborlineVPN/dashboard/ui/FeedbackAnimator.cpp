#include "FeedbackAnimator.h"

#include <algorithm>

#include <QtMath>

FeedbackAnimator::FeedbackAnimator(Clock& clock) : m_animation(clock) {}

QRect FeedbackAnimator::presentationFrame(QSize hostSize, const QRect* anchor, QSize viewSize, int top) {
    if (!anchor)
        return QRect(QPoint(std::max(0, hostSize.width() - viewSize.width()), std::max(0, top)), viewSize);
    const int h = anchor->width() / 2;
    const int v = anchor->height() / 2;
    return QRect(QPoint(std::max(0, anchor->x() + h - viewSize.width()), std::max(anchor->y() + v, top)), viewSize);
}

QRect FeedbackAnimator::scaled(const QRect& frame, qreal scale) {
    const int width = qMax(0, qRound(frame.width() * scale));
    const int height = qMax(0, qRound(frame.height() * scale));
    return QRect(frame.x() + frame.width() - width, frame.y(), width, height);
}

void FeedbackAnimator::animatePresentation(QWidget* host, QWidget* anchor, QWidget* view, int top) {
    const QSize size = view->size().isEmpty() ? view->sizeHint() : view->size();
    const QRect anchorFrame = anchor ? anchor->geometry() : QRect();
    m_frame = presentationFrame(host->size(), anchor ? &anchorFrame : nullptr, size, top);
    if (view->parentWidget() != host)
        view->setParent(host);
    m_view = view;
    view->setGeometry(scaled(m_frame, 0));
    view->show();
    if (anchor) {
        view->stackUnder(anchor);
        anchor->raise();
    }
    m_animation.start(OpenDuration, QEasingCurve::OutBack, [this](qreal p) {
        if (m_view)
            m_view->setGeometry(scaled(m_frame, p));
    }, [this] { nudge(); });
}

void FeedbackAnimator::moveTop(int top) {
    if (!m_view || m_frame.top() == top)
        return;
    m_frame.moveTop(top);
    if (!m_animation.isRunning())
        m_view->setGeometry(m_frame);
}

void FeedbackAnimator::nudge() {
    m_animation.start(NudgeDuration, QEasingCurve::Linear, [this](qreal p) {
        if (m_view)
            m_view->setGeometry(scaled(m_frame, 1.0 + 0.06 * qSin(M_PI * p)));
    });
}

void FeedbackAnimator::animateDismissal(QWidget* view, std::function<void()> done) {
    m_view = view;
    m_frame = view->geometry();
    if (m_animation.isRunning())
        m_animation.stop();
    m_animation.start(CloseDuration, QEasingCurve::InQuad, [this](qreal p) {
        if (m_view)
            m_view->setGeometry(scaled(m_frame, 1.0 - p));
    }, [done = std::move(done)] {
        if (done)
            done();
    });
}
