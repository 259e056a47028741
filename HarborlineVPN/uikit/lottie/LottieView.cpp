#include "LottieView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// At most this many rectangles of a paint's region are drawn one by one:
// an image drawn within a single rectangle is copied straight, within a
// region of several it goes line by line.
constexpr int MaxRectsDrawnApart = 8;

} // namespace

LottieView::LottieView(QWidget* parent, Clock& clock) : QWidget(parent), m_clock(clock) {
    setAttribute(Qt::WA_TranslucentBackground);
    watchWindow();
}

LottieView::~LottieView() {
    // The owner goes away: an open completion is dropped, not called.
    m_completion = nullptr;
    stopTicking();
}

void LottieView::setAnimation(std::shared_ptr<LottieAnimation> animation) {
    endPlay(false);
    // The same animation again (a loop restarted) keeps the frames drawn.
    if (animation != m_animation)
        m_frames.clear();
    m_animation = std::move(animation);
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
        startTicking();
    } else {
        m_suspended = true;
        m_suspendedElapsedMs = 0;
    }
}

void LottieView::stop() {
    endPlay(false);
}

void LottieView::startTicking() {
    if (!m_ticker)
        m_ticker = AnimationTicker::forWindow(window(), m_clock);
    m_ticker->subscribe(this, m_animation->frameRate());
}

void LottieView::stopTicking() {
    if (m_ticker)
        m_ticker->unsubscribe(this);
}

void LottieView::frameTick(std::int64_t nowMs) {
    // The frame due now, to the nearest tick of the window's clock.
    const double halfTickMs = m_ticker ? double(m_ticker->interval().count()) / 2.0 : 0.0;
    const double elapsedMs = double(nowMs - m_startMs) + halfTickMs;
    const auto played = std::size_t(std::max(0.0, std::floor(elapsedMs * m_animation->frameRate() / 1000.0 + 1e-9)));
    const std::size_t count = m_animation->frameCount();
    if (m_mode == LoopMode::PlayOnce && played >= count) {
        showFrame(count - 1);
        endPlay(true);
        return;
    }
    showFrame(m_mode == LoopMode::Loop ? played % count : played);
}

void LottieView::showFrame(std::size_t frame) {
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void LottieView::endPlay(bool finished) {
    stopTicking();
    m_playing = false;
    m_suspended = false;
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(finished);
}

QSize LottieView::sizeHint() const {
    return m_animation ? m_animation->size() : QSize(0, 0);
}

void LottieView::setPaintsBackdrop(bool paints) {
    if (paints == m_paintsBackdrop)
        return;
    m_paintsBackdrop = paints;
    setAttribute(Qt::WA_OpaquePaintEvent, paints);
    m_backdrop = QImage();
    m_backdropStale = true;
    m_frames.clear();
    update();
}

void LottieView::refreshBackdrop() {
    if (!m_paintsBackdrop)
        return;
    m_backdropStale = true;
    update();
}

LottieView::BackdropPlace LottieView::backdropPlace() const {
    const QWidget* top = window();
    return {mapTo(top, QPoint(0, 0)), size(), top->size(), devicePixelRatioF(), WidgetBackdrop::layers(*this)};
}

void LottieView::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels != m_framesSize) {
        m_frames.clear();
        m_framesSize = pixels;
    }
    if (m_paintsBackdrop) {
        BackdropPlace place = backdropPlace();
        if (m_backdropStale || place != m_backdropPlace) {
            QImage backdrop = WidgetBackdrop::render(*this);
            // An opaque picture is kept without alpha: it is then copied to
            // the screen, not blended.
            if (isOpaque(backdrop))
                backdrop = backdrop.convertToFormat(QImage::Format_RGB32);
            // The frames drawn over it stay while it looks the same.
            if (backdrop != m_backdrop) {
                m_backdrop = std::move(backdrop);
                m_frames.clear();
            }
            m_backdropPlace = std::move(place);
            m_backdropStale = false;
        }
    }
    const QImage* image = m_paintsBackdrop ? &m_backdrop : nullptr;
    if (m_animation) {
        if (m_frames.size() != m_animation->frameCount())
            m_frames.resize(m_animation->frameCount());
        QImage& frame = m_frames[std::min(m_frame, m_frames.size() - 1)];
        if (frame.isNull()) {
            frame = m_animation->render(m_frame, pixels);
            frame.setDevicePixelRatio(ratio);
            if (m_paintsBackdrop && !frame.isNull() && !m_backdrop.isNull()) {
                QImage over = m_backdrop.copy();
                QPainter(&over).drawImage(QPointF(0, 0), frame);
                frame = std::move(over);
            }
        }
        image = &frame;
    }
    if (!image || image->isNull())
        return;
    QPainter painter(this);
    const QRegion& region = event->region();
    if (region.rectCount() > 1 && region.rectCount() <= MaxRectsDrawnApart) {
        for (const QRect& rect : region) {
            painter.setClipRect(rect);
            painter.drawImage(QPointF(0, 0), *image);
        }
    } else {
        painter.drawImage(QPointF(0, 0), *image);
    }
}

bool LottieView::canRun() const {
    // Visible: shown, and so are all its ancestors up to a shown window. A
    // view never shown (a page built behind another) runs nothing either.
    if (!isVisible())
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
        stopTicking();
    } else if (run && m_suspended) {
        // Go on from the frame that was showing, as if no time had passed.
        m_suspended = false;
        m_startMs = m_clock.monotonicMs() - m_suspendedElapsedMs;
        startTicking();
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
    // A new window has a frame clock of its own.
    const bool ticking = m_ticker && m_ticker->isSubscribed(this);
    stopTicking();
    m_ticker = nullptr;
    if (ticking)
        startTicking();
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What lies under the view may have changed while it was hidden.
    m_backdropStale = true;
    watchWindow();
    updateSuspension();
}

void LottieView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateSuspension();
}

bool LottieView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
        updateSuspension();
    } else if (event->type() == QEvent::WindowStateChange) {
        updateSuspension();
    } else if (event->type() == QEvent::ApplicationPaletteChange) {
        refreshBackdrop();
    }
    return handled;
}

void LottieView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ThemeChange:
        refreshBackdrop();
        break;
    default:
        break;
    }
}

bool LottieView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        updateSuspension();
    return QWidget::eventFilter(watched, event);
}
