#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

void AfterFirstPaint::run(QWidget* window, std::chrono::milliseconds limit, std::function<void()> step,
                          Clock& clock) {
    new AfterFirstPaint(window, limit, std::move(step), clock);
}

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::chrono::milliseconds limit, std::function<void()> step,
                                 Clock& clock)
    : QObject(window), m_window(window), m_step(std::move(step)), m_limit(clock) {
    // Paint events go to the widgets that paint, not always to the window.
    QCoreApplication::instance()->installEventFilter(this);
    m_limit.start(limit, [this] { fire(); });
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        m_painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The paint event comes before the frame is flushed to the screen; a
        // queued call runs after the flush, and its timer after what else
        // the paint queued (the window system's own requests, for one).
        QMetaObject::invokeMethod(
            this, [this] { QTimer::singleShot(0, this, [this] { fire(); }); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::fire() {
    if (!m_step)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_limit.stop();
    const std::function<void()> step = std::move(m_step);
    m_step = nullptr;
    deleteLater();
    step();
}
