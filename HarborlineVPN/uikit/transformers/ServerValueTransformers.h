#pragma once

#include <QVariant>

// Texts of a location row (KeelDataFetcherTypes::Server or a shared pointer
// to one).
namespace ServerValueTransformers {

// "PingLabelValueTransformer": the latency as "42ms"; "-----" when it is
// unmeasured (0 or INT_MAX) and for anything that is not a row. A negative
// latency is written like any other ("-1ms").
QVariant pingLabel(const QVariant& value);

// "ServerNameValueTransformer": a city row "<name>, <code>", a dedicated IP
// row its address, every other row its name; nothing for a non-row.
QVariant serverName(const QVariant& value);

} // namespace ServerValueTransformers
