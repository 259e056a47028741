#include "LottieView.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

LottieView::LottieView(QWidget* parent, Clock& clock) : QWidget(parent), m_clock(clock), m_timer(clock) {
    setAttribute(Qt::WA_TranslucentBackground);
    watchWindow();
}

LottieView::~LottieView() {
    // The owner goes away: an open completion is dropped, not called.
    m_completion = nullptr;
}

void LottieView::setAnimation(std::shared_ptr<LottieAnimation> animation) {
    endPlay(false);
    m_animation = std::move(animation);
    m_rendered = QImage();
    m_frame = 0;
    updateGeometry();
    update();
}

void LottieView::play(LoopMode mode, Completion completion) {
    endPlay(false);
    if (!m_animation) {
        if (completion)
            completion(false);
        return;
    }
    m_mode = mode;
    m_completion = std::move(completion);
    m_startMs = m_clock.monotonicMs();
    m_playing = true;
    showFrame(0);
    if (canRun()) {
        scheduleFrame(1);
    } else {
        m_suspended = true;
        m_suspendedElapsedMs = 0;
    }
}

void LottieView::stop() {
    endPlay(false);
}

void LottieView::scheduleFrame(std::size_t played) {
    // Frame n is due n / rate seconds after the start, to the millisecond.
    const auto dueMs = std::int64_t(std::ceil(double(played) * 1000.0 / m_animation->frameRate() - 1e-9));
    const auto delay =
        std::chrono::milliseconds(std::max<std::int64_t>(0, dueMs - (m_clock.monotonicMs() - m_startMs)));
    m_timer.start(delay, [this] { tick(); });
}

void LottieView::tick() {
    const std::int64_t elapsedMs = m_clock.monotonicMs() - m_startMs;
    const auto played = std::size_t(std::floor(double(elapsedMs) * m_animation->frameRate() / 1000.0 + 1e-9));
    const std::size_t count = m_animation->frameCount();
    if (m_mode == LoopMode::PlayOnce && played >= count) {
        showFrame(count - 1);
        endPlay(true);
        return;
    }
    showFrame(m_mode == LoopMode::Loop ? played % count : played);
    scheduleFrame(played + 1);
}

void LottieView::showFrame(std::size_t frame) {
    if (frame == m_frame && !m_rendered.isNull())
        return;
    m_frame = frame;
    update();
}

void LottieView::endPlay(bool finished) {
    m_timer.stop();
    m_playing = false;
    m_suspended = false;
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(finished);
}

QSize LottieView::sizeHint() const {
    return m_animation ? m_animation->size() : QSize(0, 0);
}

void LottieView::paintEvent(QPaintEvent*) {
    if (!m_animation)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.isNull() || m_rendered.size() != pixels || m_renderedFrame != m_frame) {
        m_rendered = m_animation->render(m_frame, pixels);
        m_rendered.setDevicePixelRatio(ratio);
        m_renderedFrame = m_frame;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_rendered);
}

bool LottieView::canRun() const {
    if (m_hidden)
        return false;
    const QWidget* top = window();
    return !(top && top->isMinimized());
}

void LottieView::updateSuspension() {
    if (!m_playing)
        return;
    const bool run = canRun();
    if (!run && !m_suspended) {
        m_suspended = true;
        m_suspendedElapsedMs = m_clock.monotonicMs() - m_startMs;
        m_timer.stop();
    } else if (run && m_suspended) {
        // Go on from the frame that was showing, as if no time had passed.
        m_suspended = false;
        m_startMs = m_clock.monotonicMs() - m_suspendedElapsedMs;
        const auto played =
            std::size_t(std::floor(double(m_suspendedElapsedMs) * m_animation->frameRate() / 1000.0 + 1e-9));
        scheduleFrame(played + 1);
    }
}

void LottieView::watchWindow() {
    QWidget* top = window();
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow && m_watchedWindow != this)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    if (top && top != this)
        top->installEventFilter(this);
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_hidden = false;
    watchWindow();
    updateSuspension();
}

void LottieView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_hidden = true;
    updateSuspension();
}

bool LottieView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
        updateSuspension();
    } else if (event->type() == QEvent::WindowStateChange) {
        updateSuspension();
    }
    return handled;
}

bool LottieView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        updateSuspension();
    return QWidget::eventFilter(watched, event);
}
