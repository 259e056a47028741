#pragma once

#include <QVariant>

// The flags the in-app notification lists bind to (each a Boolean). The
// icon of a notification is ImageValueTransformers::notificationTypeImage.
namespace NotificationValueTransformers {

// "NotificationEmptyTransformer": true when the list has elements (it hides
// the empty view); false for an empty list and anything but a list.
QVariant hasElements(const QVariant& value);
// "NotificationNonEmptyTransformer": true for a list without elements (it
// hides the list); false for a list with elements and anything but a list.
QVariant hasNoElements(const QVariant& value);
// "NotificationCloseable": true only for the type "temporary": a
// notification the user may close.
QVariant closeable(const QVariant& value);
// "NotificationCtaHidden": true for an empty call-to-action title and for
// anything but a text.
QVariant ctaHidden(const QVariant& value);

} // namespace NotificationValueTransformers
