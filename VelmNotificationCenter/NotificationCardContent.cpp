#include "NotificationCardContent.h"

#include "NCImages.h"
#include "RelativeAgeText.h"

NotificationCardContent NotificationCardContent::of(const NotificationItem& item, const QDateTime& now,
                                                    const QStringList& localizations) {
    NotificationCardContent card;
    card.title = item.title.text(localizations);
    card.description = item.description.text(localizations);
    card.date = item.createdDate ? RelativeAgeText::between(*item.createdDate, now) : QString();
    auto caption = [&](const std::optional<NotificationItemCTA>& cta) {
        return cta ? cta->title.text(localizations) : QString();
    };
    card.primaryTitle = caption(item.ctaPrimary);
    card.secondaryTitle = caption(item.ctaSecondary);
    card.tertiaryTitle = caption(item.ctaTertiary);
    const auto image = categoryImage(item);
    card.imageName = rawValue(image.value_or(NCImages::Default));
    card.primaryHidden = card.primaryTitle.isEmpty();
    card.secondaryHidden = card.secondaryTitle.isEmpty();
    card.tertiaryHidden = card.tertiaryTitle.isEmpty();
    card.closeHidden = item.type == NotificationType::persistent;
    card.titleHidden = card.title.isEmpty();
    card.descriptionHidden = card.description.isEmpty();
    card.dateHidden = !item.createdDate;
    card.fillColorName = item.isRead ? QStringLiteral("Cards") : QStringLiteral("Background");
    return card;
}

std::optional<NotificationCardContent::Selection> NotificationCardContent::press(Button button,
                                                                                const NotificationItem& item) {
    using CTAType = NotificationItemCTA::CTAType;
    auto action = [](const std::optional<NotificationItemCTA>& cta, CTAType role) -> std::optional<Selection> {
        if (!cta)
            return std::nullopt;
        NotificationItemCTA copy = *cta;
        copy.type = role;
        return Selection{ActionType::NOTIFICATION_ACTION, copy};
    };
    switch (button) {
    case Button::Close:
        return Selection{ActionType::NOTIFICATION_DISMISS, std::nullopt};
    case Button::Primary:
        return action(item.ctaPrimary, CTAType::primary);
    case Button::Secondary:
        return action(item.ctaSecondary, CTAType::secondary);
    case Button::Tertiary:
        return action(item.ctaTertiary, CTAType::tertiary);
    }
    return std::nullopt;
}
