#include "OnboardingCarouselModel.h"

#include <L10n.h>

OnboardingCarouselModel::OnboardingCarouselModel(Clock& clock, QObject* parent) : QObject(parent), m_timer(clock) {}

QString OnboardingCarouselModel::title(int page) {
    return page >= 0 && page < PageCount ? L10n::text(Pages[std::size_t(page)].titleKey) : QString();
}

QString OnboardingCarouselModel::description(int page) {
    return page >= 0 && page < PageCount ? L10n::text(Pages[std::size_t(page)].descriptionKey) : QString();
}

void OnboardingCarouselModel::moveLeft() {
    if (m_currentIndex >= 1) {
        show(m_currentIndex - 1);
        restartTimer();
    }
}

void OnboardingCarouselModel::moveRight() {
    if (m_currentIndex <= PageCount - 2) {
        show(m_currentIndex + 1);
        restartTimer();
    }
}

void OnboardingCarouselModel::advance() {
    show(m_currentIndex + 1 == PageCount ? 0 : m_currentIndex + 1);
}

void OnboardingCarouselModel::setVisible(bool visible) {
    m_visible = visible;
    if (visible)
        restartTimer();
    else
        m_timer.stop();
}

void OnboardingCarouselModel::show(int index) {
    m_currentIndex = index;
    emit pageChanged(index);
}

// A page the user chose stays its full interval.
void OnboardingCarouselModel::restartTimer() {
    if (m_visible)
        m_timer.startRepeating(AutoScrollInterval, [this] { advance(); });
}
