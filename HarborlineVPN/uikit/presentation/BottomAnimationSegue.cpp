#include "BottomAnimationSegue.h"

#include "BottomAnimator.h"

#include <QWidget>

namespace {

BottomAnimator* animatorOf(const QWidget* widget) {
    return widget ? widget->findChild<BottomAnimator*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

BottomAnimationSegue::BottomAnimationSegue(QString identifier, QWidget* source, QWidget* destination,
                                           Clock& clock)
    : m_identifier(std::move(identifier)), m_source(source), m_destination(destination), m_clock(clock) {}

void BottomAnimationSegue::perform() {
    if (!m_source || !m_destination)
        return;
    if (!m_destination->parentWidget()) {
        m_destination->hide();
        m_destination->setParent(m_source);
    }
    BottomAnimator* animator = animatorOf(m_destination);
    if (!animator)
        animator = new BottomAnimator(m_clock, m_destination);
    animator->animatePresentation(m_destination, m_source);
}

QList<QWidget*> BottomAnimationSegue::presentedWidgets(const QWidget* presenting) {
    QList<QWidget*> cards;
    if (!presenting)
        return cards;
    for (QObject* child : presenting->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        const BottomAnimator* animator = animatorOf(widget);
        if (animator && animator->presenting() == presenting)
            cards.append(widget);
    }
    return cards;
}

bool BottomAnimationSegue::dismiss(QWidget* presented) {
    BottomAnimator* animator = animatorOf(presented);
    if (!animator || !animator->presenting())
        return false;
    animator->animateDismissal(presented, animator->presenting());
    return true;
}
