#pragma once

#include <KeelConnectionDetails.h>
#include <LastConnection.h>

#include <QString>
#include <QVariantMap>

#include <optional>

// The analytics properties of a connection, sent with the connection events
// and kept under "AppPreference.mixpanelConnectedProperties" while it is up.
// Every value is text; what is not known is the empty text.
namespace ConnectionAnalytics {

// "connect_via", "selected_interface", "selected_interface_screen",
// "connection_initiated_by" (case names of the last connection's values),
// "selected_location" (its server's name), "selected_protocol_name"
// (`selectedProtocol`, else the SDK's), "dialed_protocol_name", "server_ip",
// "server_dns" (the SDK's) and "connection_id".
QVariantMap connectProperties(const std::optional<LastConnection>& lastConnection,
                              const std::optional<QString>& selectedProtocol,
                              const KeelConnectionDetails& details,
                              const std::optional<QString>& connectionId);

// `properties` with "error_code" (the number as text) and "error_message".
QVariantMap failureProperties(QVariantMap properties, qint64 code, const QString& message);

} // namespace ConnectionAnalytics
