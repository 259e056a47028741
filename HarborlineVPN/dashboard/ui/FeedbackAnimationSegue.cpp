#include "FeedbackAnimationSegue.h"

FeedbackAnimationSegue::FeedbackAnimationSegue(QString identifier, QWidget* source, QWidget* anchor,
                                               QWidget* destination, Clock& clock)
    : m_identifier(std::move(identifier)), m_source(source), m_anchor(anchor), m_destination(destination),
      m_animator(clock) {}

void FeedbackAnimationSegue::perform() {
    if (!m_source || !m_destination)
        return;
    m_animator.animatePresentation(m_source, m_anchor, m_destination, m_top);
}

void FeedbackAnimationSegue::dismiss(std::function<void()> done) {
    if (!m_destination) {
        if (done)
            done();
        return;
    }
    QPointer<QWidget> view = m_destination;
    m_animator.animateDismissal(view, [view, done = std::move(done)] {
        if (view) {
            view->hide();
            view->deleteLater();
        }
        if (done)
            done();
    });
}
