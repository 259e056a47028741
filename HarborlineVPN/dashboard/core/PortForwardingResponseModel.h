#pragma once

#include <JsonDecoder.h>

#include <QString>
#include <QStringList>

#include <optional>

// The body of the port-forwarding reply. Every key is required; a missing
// key, a wrong type or an unknown status fails the whole record.
struct PortForwardingResponseModel {
    enum class Status { Active, Disabled, Expired };

    bool allOpened = false;       // "open_all_ports"
    bool allBlocked = false;      // "block_all_ports"
    bool blockAllExcept = false;  // "block_all_ports_except"
    QString enabledPorts;         // "ports"
    Status status = Status::Active;
    QString expiryDate;           // "expiry_date"

    static PortForwardingResponseModel decode(JsonDecoder& decoder);
    static QStringList codingKeys();
    // "active", "disabled", "expired"; none for any other text.
    static std::optional<Status> statusFromRawValue(const QString& text);

    bool operator==(const PortForwardingResponseModel&) const = default;
};
