#include "ConnectionDetailAnimator.h"

#include <WidgetOpacity.h>

ConnectionDetailAnimator::ConnectionDetailAnimator(Clock& clock, QObject* parent)
    : QObject(parent), m_animation(clock) {}

QRect ConnectionDetailAnimator::shownFrame(const QWidget& presented, const QWidget& presenting, int coverFrom) {
    int height = presented.sizeHint().height();
    if (coverFrom >= 0)
        height = std::max(height, presenting.height() - coverFrom);
    height = std::min(height, presenting.height());
    const int width = presenting.width();
    return QRect(0, presenting.height() - height, width, height);
}

void ConnectionDetailAnimator::animatePresentation(QWidget* presented, QWidget* presenting, int coverFrom,
                                                   std::function<void()> done) {
    if (!presented || !presenting)
        return;
    if (presented->parentWidget() != presenting)
        presented->setParent(presenting);
    const QRect to = shownFrame(*presented, *presenting, coverFrom);
    const QRect from = to.translated(0, to.height());
    presented->setGeometry(from);
    WidgetOpacity::set(*presented, 0.0);
    presented->show();
    presented->raise();
    QPointer<QWidget> panel(presented);
    m_animation.start(
        PresentationDuration, QEasingCurve::OutCubic,
        [panel, from, to](qreal progress) {
            if (!panel)
                return;
            panel->setGeometry(from.translated(0, int((to.y() - from.y()) * progress)));
            WidgetOpacity::set(*panel, progress);
        },
        [done = std::move(done)] {
            if (done)
                done();
        });
}

void ConnectionDetailAnimator::animateDismissal(QWidget* presented, std::function<void()> done) {
    if (!presented || presented->isHidden()) {
        if (done)
            done();
        return;
    }
    const QRect from = presented->geometry();
    const QRect to = from.translated(0, from.height());
    QPointer<QWidget> panel(presented);
    m_animation.start(
        DismissalDuration, QEasingCurve::OutCubic,
        [panel, from, to](qreal progress) {
            if (!panel)
                return;
            panel->setGeometry(from.translated(0, int((to.y() - from.y()) * progress)));
            WidgetOpacity::set(*panel, 1.0 - progress);
        },
        [panel, done = std::move(done)] {
            if (panel)
                panel->hide();
            if (done)
                done();
        });
}
