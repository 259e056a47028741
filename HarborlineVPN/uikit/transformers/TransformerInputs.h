#pragma once

#include "KeelDataFetcherServer.h"

#include <QString>
#include <QVariant>

#include <optional>

// Reading the kinds of value that the transformers accept out of a QVariant.
// Each gives nothing for an invalid variant and for any other type.
namespace TransformerInputs {

// A location row, held either as KeelDataFetcherTypes::Server or as
// std::shared_ptr<Server> (the lists' form); a null pointer is nothing.
const KeelDataFetcherTypes::Server* server(const QVariant& value);
// A whole number of any integral type, or an enumeration that converts.
std::optional<qint64> integer(const QVariant& value);
std::optional<QString> text(const QVariant& value);
std::optional<bool> boolean(const QVariant& value);
// The element count of a list (QVariantList, QStringList, a list of rows, or
// any other sequence the meta-type system can iterate). Texts are no lists.
std::optional<qsizetype> listCount(const QVariant& value);

} // namespace TransformerInputs
