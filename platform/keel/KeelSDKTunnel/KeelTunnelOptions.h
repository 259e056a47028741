#pragma once

#include <QString>

// Keys of the options a tunnel is started with.
namespace KeelTunnelOptions {

inline const QString ServerAddress =
    QStringLiteral("serverAddress");                        // required text: the data centre's address
inline const QString HostName = QStringLiteral("hostName"); // the data centre's host name
inline const QString Protocol = QStringLiteral("protocol"); // required text: a dial name, e.g. "WireGuard"
inline const QString DataCenterId = QStringLiteral("dataCenterId"); // the NAS identifier
inline const QString ProviderId = QStringLiteral("providerId");     // the extension's identifier

// Simulation: how long the start takes (milliseconds, default 1200), and the
// error code the start fails with after that time, when set.
inline const QString ConnectDelayMs = QStringLiteral("connectDelayMs");
inline const QString SimulatedStartError = QStringLiteral("simulatedStartError");

} // namespace KeelTunnelOptions
