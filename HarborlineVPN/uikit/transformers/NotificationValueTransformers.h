#pragma once

#include <QVariant>

// The Booleans that lists of broadcast notifications bind through. The
// notification icon is ImageValueTransformers::notificationTypeImage
// ("NotificationIconTransformer").
namespace NotificationValueTransformers {

// "NotificationEmptyTransformer": true for a list with elements (it hides
// the empty-list placeholder); false for an empty list or anything else.
QVariant empty(const QVariant& value);
// "NotificationNonEmptyTransformer": true for an empty list (it hides the
// list); false for a list with elements or anything else.
QVariant nonEmpty(const QVariant& value);
// "NotificationCloseable": by the notification's type, true only for the
// type "persistant" (the service's own spelling; "persistent" is another
// text and gives false), false for any other text, true when there is no
// text at all.
QVariant closeable(const QVariant& value);
// "NotificationCtaHidden": true for an empty call-to-action title or no
// text at all; false for a title.
QVariant ctaHidden(const QVariant& value);

} // namespace NotificationValueTransformers
