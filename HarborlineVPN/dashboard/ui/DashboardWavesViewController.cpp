#include "DashboardWavesViewController.h"

#include <LottieView.h>

DashboardWavesViewController::DashboardWavesViewController(Clock& clock, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardWaves"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(180, 180);
    m_animation = new LottieView(this, clock);
    m_animation->setGeometry(0, 0, 180, 180);
    // Nothing moves under the waves: they draw their backdrop themselves, so
    // a frame repaints their square and not the page under it.
    m_animation->setPaintsBackdrop(true);
    restart();
}

void DashboardWavesViewController::restart() {
    m_animation->setAnimation(LottieAnimation::named(QStringLiteral("wave")));
    m_animation->play(LottieView::LoopMode::Loop);
}
