#pragma once

#include <QString>
#include <QVariant>

// The name of the location being connected to: a city as "name, code", any
// other location by its name, nothing for a value that is not a location.
// Registered under its class name at start-up.
class ConnectingServerNameValueTransformer {
public:
    static constexpr const char* Name = "ConnectingServerNameValueTransformer";

    static QVariant transformedValue(const QVariant& value);
};
