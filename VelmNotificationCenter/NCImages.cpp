#include "NCImages.h"

#include "NCResources.h"
#include "NotificationItem.h"

namespace {

constexpr struct {
    NCImages image;
    const char* name;
} kImages[] = {
    {NCImages::Account, "accounts"},     {NCImages::Billing, "billing"},
    {NCImages::Feedback, "feedback"},    {NCImages::Marketing, "marketing"},
    {NCImages::Onboarding, "on_boarding"}, {NCImages::Close, "close"},
    {NCImages::CloseSelected, "closeSelected"}, {NCImages::Default, "default"},
};

} // namespace

QString rawValue(NCImages image) {
    for (const auto& entry : kImages) {
        if (entry.image == image)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

std::optional<NCImages> ncImagesFromRawValue(const QString& text) {
    for (const auto& entry : kImages) {
        if (text == QLatin1String(entry.name))
            return entry.image;
    }
    return std::nullopt;
}

QImage image(NCImages image) {
    return NCResources::image(rawValue(image));
}

std::optional<NCImages> categoryImage(const NotificationItem& item) {
    return ncImagesFromRawValue(item.category);
}
