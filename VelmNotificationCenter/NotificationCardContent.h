#pragma once

#include "ActionType.h"
#include "NotificationItem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What one card shows of a notification: its texts in the user's language,
// the age of the notification, which buttons are offered, the icon and the
// card's fill. The card widget copies it onto its views.
struct NotificationCardContent {
    QString title;
    QString description;
    QString date;
    QString primaryTitle;
    QString secondaryTitle;
    QString tertiaryTitle;
    bool titleHidden = true;
    bool descriptionHidden = true;
    bool dateHidden = true;
    bool primaryHidden = true;
    bool secondaryHidden = true;
    bool tertiaryHidden = true;
    bool closeHidden = true;
    QString imageName;       // an NCImages raw value; "default" for another category
    QString fillColorName;   // "Cards" once read, "Background" while unread

    static NotificationCardContent of(const NotificationItem& item, const QDateTime& now,
                                      const QStringList& localizations);

    // The card's buttons.
    enum class Button { Close, Primary, Secondary, Tertiary };
    using Selection = std::pair<ActionType, std::optional<NotificationItemCTA>>;
    // What pressing `button` reports: the close button dismisses; a
    // call-to-action button sends a copy of its call-to-action marked with
    // the button's role, or nothing when the item has none.
    static std::optional<Selection> press(Button button, const NotificationItem& item);
};
