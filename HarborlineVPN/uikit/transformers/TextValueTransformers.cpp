#include "TextValueTransformers.h"

#include "TransformerInputs.h"

namespace TextValueTransformers {

QVariant supportButtonEnabled(const QVariant& value) {
    const auto text = TransformerInputs::text(value);
    return text.has_value() && !text->trimmed().isEmpty();
}

} // namespace TextValueTransformers
