#pragma once

// The tunnel's status as the SDK reports it through
// KeelManager::getCurrentVPNStatus(), following the platform's VPN status
// values.
namespace KeelVPNStatus {

constexpr int Invalid = 0;
constexpr int Disconnected = 1;
constexpr int Connecting = 2;
constexpr int Connected = 3;
constexpr int Reasserting = 4;
constexpr int Disconnecting = 5;

} // namespace KeelVPNStatus
