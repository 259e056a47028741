#pragma once

#include <QVariant>

// Emptiness flags of the country lists (a Boolean). Anything that is not a
// list, nothing included, gives false from both.
namespace ListValueTransformers {

// "CountriesEmptyValueTransformer": true for a list without elements.
QVariant countriesEmpty(const QVariant& value);
// "CountriesNotEmptyValueTransformer": true for a list with elements.
QVariant countriesNotEmpty(const QVariant& value);

} // namespace ListValueTransformers
