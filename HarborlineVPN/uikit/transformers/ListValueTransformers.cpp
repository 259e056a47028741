#include "ListValueTransformers.h"

#include "TransformerInputs.h"

namespace ListValueTransformers {

QVariant countriesEmpty(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count == 0;
}

QVariant countriesNotEmpty(const QVariant& value) {
    const auto count = TransformerInputs::listCount(value);
    return count.has_value() && *count > 0;
}

} // namespace ListValueTransformers
