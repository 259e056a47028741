#include "ToastPresenter.h"

#include "ToastView.h"
#include "WidgetOpacity.h"

ToastPresenter::ToastPresenter(ToastView* toast, std::chrono::milliseconds duration, Clock& clock)
    : QObject(toast), m_toast(toast), m_duration(duration), m_fade(clock), m_wait(clock) {}

QPointer<ToastView> ToastPresenter::showToast(QWidget* window, const QString& message,
                                              std::chrono::milliseconds duration, Clock& clock) {
    if (!window)
        return nullptr;
    auto* toast = new ToastView(message, window);
    toast->setGeometry((window->width() - Width) / 2, window->height() - BottomMargin - Height, Width,
                       Height);
    WidgetOpacity::set(*toast, 0.0);
    toast->show();
    toast->raise();
    auto* presenter = new ToastPresenter(toast, duration, clock);
    presenter->fadeIn();
    return toast;
}

void ToastPresenter::fadeIn() {
    m_fade.start(
        FadeDuration, QEasingCurve(QEasingCurve::InOutQuad),
        [this](qreal progress) { WidgetOpacity::set(*m_toast, progress); },
        [this] { m_wait.start(m_duration, [this] { fadeOut(); }); });
}

void ToastPresenter::fadeOut() {
    m_fade.start(
        FadeDuration, QEasingCurve(QEasingCurve::InOutQuad),
        [this](qreal progress) { WidgetOpacity::set(*m_toast, 1.0 - progress); },
        [this] {
            m_toast->hide();
            m_toast->deleteLater();
        });
}
