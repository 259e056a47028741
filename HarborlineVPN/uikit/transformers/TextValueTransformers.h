#pragma once

#include <QVariant>

namespace TextValueTransformers {

// "SupportButtonEnableValueTransformer": true when the text holds something
// besides white space and line breaks; false for blank texts and non-texts.
QVariant supportButtonEnabled(const QVariant& value);

} // namespace TextValueTransformers
