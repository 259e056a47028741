#include "NotificationValueTransformers.h"

#include "TransformerInputs.h"

namespace NotificationValueTransformers {

QVariant hasElements(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count > 0;
}

QVariant hasNoElements(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count == 0;
}

QVariant closeable(const QVariant& value) {
    const auto type = TransformerInputs::text(value);
    return type.has_value() && *type == QLatin1String("temporary");
}

QVariant ctaHidden(const QVariant& value) {
    const auto title = TransformerInputs::text(value);
    return !title.has_value() || title->isEmpty();
}

} // namespace NotificationValueTransformers
