#include "LottieAnimation.h"

#include "UikitLogging.h"

#include <QFile>
#include <QHash>

#include <rlottie.h>

#include <algorithm>

namespace {

QHash<QString, std::shared_ptr<LottieAnimation>>& cache() {
    static QHash<QString, std::shared_ptr<LottieAnimation>> animations;
    return animations;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

} // namespace

LottieAnimation::LottieAnimation(std::unique_ptr<rlottie::Animation> animation)
    : m_animation(std::move(animation)) {
    m_frameCount = m_animation->totalFrame();
    m_frameRate = m_animation->frameRate();
    std::size_t width = 0;
    std::size_t height = 0;
    m_animation->size(width, height);
    m_size = QSize(int(width), int(height));
}

LottieAnimation::~LottieAnimation() = default;

std::shared_ptr<LottieAnimation> LottieAnimation::fromData(const QByteArray& json) {
    // No rlottie cache: ours keeps the parsed animations that have a name.
    auto animation =
        rlottie::Animation::loadFromData(json.toStdString(), std::string(), std::string(), false);
    if (!animation || animation->totalFrame() == 0 || animation->frameRate() <= 0)
        return nullptr;
    return std::shared_ptr<LottieAnimation>(new LottieAnimation(std::move(animation)));
}

std::shared_ptr<LottieAnimation> LottieAnimation::named(const QString& name) {
    if (!isPlainName(name))
        return nullptr;
    auto& animations = cache();
    if (const auto it = animations.constFind(name); it != animations.constEnd())
        return *it;
    QFile file(QLatin1String(ResourceFolder) + QLatin1Char('/') + name + QLatin1String(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUikit) << "No animation named" << name;
        return nullptr;
    }
    auto animation = fromData(file.readAll());
    if (!animation) {
        qCWarning(lcUikit) << "The animation" << name << "does not parse";
        return nullptr;
    }
    animations.insert(name, animation);
    return animation;
}

QImage LottieAnimation::render(std::size_t frame, QSize size) const {
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<std::uint32_t*>(image.bits()), std::size_t(size.width()),
                             std::size_t(size.height()), std::size_t(image.bytesPerLine()));
    m_animation->renderSync(std::min(frame, m_frameCount - 1), surface, true);
    return image;
}
