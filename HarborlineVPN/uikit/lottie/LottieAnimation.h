#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>

namespace rlottie {
class Animation;
}

// One Lottie animation (the JSON form), parsed once and drawn frame by frame.
// Animations among the application's resources are found by name in
// ":/animations/<name>.json" and shared through a cache, so every view that
// plays "wave" draws from the same parsed animation. Main thread only.
class LottieAnimation {
public:
    static constexpr const char* ResourceFolder = ":/animations";

    ~LottieAnimation();
    LottieAnimation(const LottieAnimation&) = delete;
    LottieAnimation& operator=(const LottieAnimation&) = delete;

    // Null when the data is not a Lottie animation with at least one frame.
    static std::shared_ptr<LottieAnimation> fromData(const QByteArray& json);
    // The cached animation of that name; null when there is no such resource
    // or it does not parse. Names are plain file names (no path separator).
    static std::shared_ptr<LottieAnimation> named(const QString& name);

    std::size_t frameCount() const { return m_frameCount; }
    double frameRate() const { return m_frameRate; }
    // The animation's own canvas size.
    QSize size() const { return m_size; }

    // Frame `frame` (clamped to the last) drawn into an image of `size`,
    // scaled to fit with its aspect ratio kept and centred.
    QImage render(std::size_t frame, QSize size) const;

private:
    explicit LottieAnimation(std::unique_ptr<rlottie::Animation> animation);

    std::unique_ptr<rlottie::Animation> m_animation;
    std::size_t m_frameCount = 0;
    double m_frameRate = 0;
    QSize m_size;
};
