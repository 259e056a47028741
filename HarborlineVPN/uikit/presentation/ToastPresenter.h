#pragma once

#include "ClockAnimation.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class QWidget;
class ToastView;

// Shows a toast in a window: 200 by 40, centred, 20 pixels above the bottom
// edge; it fades in (0.3 s), stays for the given time, fades out (0.3 s)
// and is deleted. The presenter lives on the toast, so closing the window
// ends it quietly. Steps run on the clock; main thread only.
class ToastPresenter : public QObject {
    Q_OBJECT

public:
    static constexpr int Width = 200;
    static constexpr int Height = 40;
    static constexpr int BottomMargin = 20;
    static constexpr std::chrono::milliseconds FadeDuration{300};

    // The toast, shown in `window`; null when there is no window.
    static QPointer<ToastView> showToast(QWidget* window, const QString& message,
                                         std::chrono::milliseconds duration,
                                         Clock& clock = Clock::defaultClock());

private:
    ToastPresenter(ToastView* toast, std::chrono::milliseconds duration, Clock& clock);
    void fadeIn();
    void fadeOut();

    ToastView* m_toast;
    std::chrono::milliseconds m_duration;
    ClockAnimation m_fade;
    ScopedTimer m_wait;
};
