#include "NotificationValueTransformers.h"

#include "TransformerInputs.h"

namespace NotificationValueTransformers {

QVariant empty(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count > 0;
}

QVariant nonEmpty(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count == 0;
}

QVariant closeable(const QVariant& value) {
    const auto type = TransformerInputs::text(value);
    return type ? *type == QLatin1String("persistant") : true;
}

QVariant ctaHidden(const QVariant& value) {
    const auto title = TransformerInputs::text(value);
    return title ? title->isEmpty() : true;
}

} // namespace NotificationValueTransformers
