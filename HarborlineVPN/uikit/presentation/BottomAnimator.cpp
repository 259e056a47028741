#include "BottomAnimator.h"

#include "TransitionAnimatorNotifiable.h"
#include "WidgetOpacity.h"

#include <QLabel>
#include <QWidget>

namespace {

QRect interpolated(const QRect& from, const QRect& to, qreal progress) {
    const auto mix = [progress](int a, int b) { return int(std::lround(a + (b - a) * progress)); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

QRect inset(const QRect& frame) {
    const int by = BottomAnimator::SnapshotInset;
    return frame.adjusted(by, by, -by, -by);
}

} // namespace

BottomAnimator::BottomAnimator(Clock& clock, QObject* parent) : QObject(parent), m_animation(clock) {}

BottomAnimator::~BottomAnimator() {
    m_animation.stop();
    removeSnapshot();
}

QLabel* BottomAnimator::makeSnapshot(QWidget* presented, QWidget* presenting, const QRect& frame,
                                     qreal opacity) {
    removeSnapshot();
    auto* snapshot = new QLabel(presenting);
    snapshot->setPixmap(presented->grab());
    snapshot->setScaledContents(true);
    snapshot->setGeometry(frame);
    WidgetOpacity::set(*snapshot, opacity);
    snapshot->show();
    snapshot->raise();
    m_snapshot = snapshot;
    return snapshot;
}

void BottomAnimator::removeSnapshot() {
    delete m_snapshot;
}

void BottomAnimator::animateSnapshot(std::chrono::milliseconds duration, QEasingCurve curve, QRect from,
                                     QRect to, qreal fromOpacity, qreal toOpacity,
                                     std::function<void()> done) {
    m_animation.start(
        duration, std::move(curve),
        [this, from, to, fromOpacity, toOpacity](qreal progress) {
            if (!m_snapshot)
                return;
            m_snapshot->setGeometry(interpolated(from, to, progress));
            WidgetOpacity::set(*m_snapshot, fromOpacity + (toOpacity - fromOpacity) * progress);
        },
        std::move(done));
}

void BottomAnimator::animatePresentation(QWidget* presented, QWidget* presenting) {
    if (!presented || !presenting)
        return;
    m_presenting = presenting;
    presented->hide();
    // Centred on the presenter, on its bottom edge; the size stays.
    QRect frame = presented->geometry();
    const int presentedMidX = frame.x() + frame.width() / 2;
    frame.moveTo(presenting->width() / 2 - presentedMidX, presenting->height() - frame.height());
    presented->setGeometry(frame);

    makeSnapshot(presented, presenting, inset(frame), SnapshotOpacity);
    QPointer<QWidget> card = presented;
    QPointer<QWidget> host = presenting;
    animateSnapshot(PresentationDuration, QEasingCurve(QEasingCurve::OutQuad), inset(frame), frame,
                    SnapshotOpacity, 1.0, [this, card, host, frame] {
                        removeSnapshot();
                        if (!card || !host)
                            return;
                        if (card->parentWidget() != host)
                            card->setParent(host);
                        card->setGeometry(frame);
                        card->show();
                        card->raise();
                    });
}

void BottomAnimator::animateDismissal(QWidget* presented, QWidget* presenting) {
    if (!presented || !presenting)
        return;
    m_presenting = nullptr;
    const QRect frame = presented->geometry();
    makeSnapshot(presented, presenting, frame, 1.0);
    presented->hide();
    QPointer<QWidget> card = presented;
    QPointer<QWidget> host = presenting;
    animateSnapshot(DismissalDuration, QEasingCurve(QEasingCurve::Linear), frame, inset(frame), 1.0,
                    SnapshotOpacity, [this, card, host] {
                        removeSnapshot();
                        if (card) {
                            // The card is done with: it goes, and this animator with it.
                            card->setParent(nullptr);
                            card->deleteLater();
                        }
                        if (auto* notifiable = dynamic_cast<TransitionAnimatorNotifiable*>(host.data()))
                            notifiable->animatorDidFinishDismissal();
                    });
}
