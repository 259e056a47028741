#pragma once

#include "AnimationTicker.h"
#include "Clock.h"
#include "LottieAnimation.h"
#include "WidgetBackdrop.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A widget that plays a Lottie animation, scaled to fit its rectangle with
// the aspect ratio kept. Frames advance on the window's AnimationTicker over
// a Clock: each tick shows the frame due then at the animation's own frame
// rate (frame n is due n / rate seconds after the start, rounded to the
// nearest tick; a PlayOnce ends after its whole duration), so every
// animation of a window steps together and tests step it with a ManualClock.
// Each frame is drawn once per size and kept: a loop replays its frames.
//
// A view may paint its backdrop itself (setPaintsBackdrop): it then takes a
// picture of what lies under it once, draws each frame over that picture
// and is opaque, so a new frame repaints this view's rectangle alone and
// none of the widgets under it. The picture is taken again when the view
// shows, moves within its window or changes size, when a widget under it
// shows, hides or moves, when the window changes size, when the palette or
// the style changes, and on refreshBackdrop(); frames already drawn stay
// while the picture comes out the same. It suits a view with nothing
// animated or changing under it.
//
// Nothing runs while the view cannot be seen: until it and its window have
// been shown, while it, a widget it lies in or its window is hidden, or the
// window is minimised, the view stays off the ticker and the play holds its
// place; it goes on from there when the view can be seen again.
class LottieView : public QWidget, private AnimationTicker::Client {
    Q_OBJECT

public:
    enum class LoopMode { PlayOnce, Loop };
    // Runs when a play ends: true when a PlayOnce reached its last frame,
    // false when it was interrupted (stop, a new play or a new animation).
    using Completion = std::function<void(bool finished)>;

    explicit LottieView(QWidget* parent = nullptr, Clock& clock = Clock::defaultClock());
    ~LottieView() override;

    // Shows the new animation's first frame; interrupts a running play.
    void setAnimation(std::shared_ptr<LottieAnimation> animation);
    std::shared_ptr<LottieAnimation> animation() const { return m_animation; }

    // Plays from the first frame. Without an animation the completion runs
    // at once with false.
    void play(LoopMode mode, Completion completion = {});
    // Interrupts a running play; the current frame stays on screen.
    void stop();
    bool isPlaying() const { return m_playing; }
    // A play held while the view is hidden or its window minimised.
    bool isSuspended() const { return m_suspended; }

    std::size_t currentFrame() const { return m_frame; }

    void setPaintsBackdrop(bool paints);
    bool paintsBackdrop() const { return m_paintsBackdrop; }
    // Takes the picture of what lies under the view again at the next paint:
    // for an owner that changed it in a way the view does not see.
    void refreshBackdrop();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frameTick(std::int64_t nowMs) override;
    void startTicking();
    void stopTicking();
    void showFrame(std::size_t frame);
    void endPlay(bool finished);
    void watchWindow();
    bool canRun() const;
    void updateSuspension();
    // Where the view's backdrop was taken: its place in the window, its
    // size, the window's size, the pixel ratio and the widgets under it.
    struct BackdropPlace {
        QPoint inWindow;
        QSize size;
        QSize windowSize;
        qreal ratio = 0;
        std::vector<WidgetBackdrop::Layer> under;
        bool operator==(const BackdropPlace&) const = default;
    };
    BackdropPlace backdropPlace() const;

    Clock& m_clock;
    QPointer<AnimationTicker> m_ticker;
    std::shared_ptr<LottieAnimation> m_animation;
    LoopMode m_mode = LoopMode::PlayOnce;
    Completion m_completion;
    std::int64_t m_startMs = 0;
    bool m_playing = false;
    bool m_suspended = false;
    std::int64_t m_suspendedElapsedMs = 0;
    QPointer<QWidget> m_watchedWindow;
    std::size_t m_frame = 0;
    // The frames drawn so far at m_framesSize (device pixels), by number;
    // over the backdrop when the view paints it.
    std::vector<QImage> m_frames;
    QSize m_framesSize;
    bool m_paintsBackdrop = false;
    QImage m_backdrop;
    bool m_backdropStale = true;
    BackdropPlace m_backdropPlace;
};
