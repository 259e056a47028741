#include "ConnectionAnalytics.h"

namespace ConnectionAnalytics {

QVariantMap connectProperties(const std::optional<LastConnection>& lastConnection,
                              const std::optional<QString>& selectedProtocol,
                              const KeelConnectionDetails& details,
                              const std::optional<QString>& connectionId) {
    QVariantMap properties{
        {QStringLiteral("connect_via"), QString()},
        {QStringLiteral("selected_interface"), QString()},
        {QStringLiteral("selected_interface_screen"), QString()},
        {QStringLiteral("connection_initiated_by"), QString()},
        {QStringLiteral("selected_location"), QString()},
        {QStringLiteral("selected_protocol_name"),
         selectedProtocol.value_or(details.selectedProtocol.value_or(QString()))},
        {QStringLiteral("dialed_protocol_name"), details.dialedProtocol.value_or(QString())},
        {QStringLiteral("server_ip"), details.connectedIp.value_or(QString())},
        {QStringLiteral("server_dns"), details.dns.value_or(QString())},
        {QStringLiteral("connection_id"), connectionId.value_or(QString())},
    };
    if (lastConnection) {
        properties.insert(QStringLiteral("connect_via"), KeelTypes::rawValue(lastConnection->connectVia));
        properties.insert(QStringLiteral("selected_interface"),
                          KeelTypes::rawValue(lastConnection->selectedInterface));
        properties.insert(QStringLiteral("selected_interface_screen"),
                          KeelTypes::rawValue(lastConnection->selectedInterfaceScreen));
        properties.insert(QStringLiteral("connection_initiated_by"),
                          KeelTypes::rawValue(lastConnection->connectionInitiatedBy));
        if (lastConnection->server)
            properties.insert(QStringLiteral("selected_location"), lastConnection->server->name);
    }
    return properties;
}

QVariantMap failureProperties(QVariantMap properties, qint64 code, const QString& message) {
    properties.insert(QStringLiteral("error_code"), QString::number(code));
    properties.insert(QStringLiteral("error_message"), message);
    return properties;
}

} // namespace ConnectionAnalytics
