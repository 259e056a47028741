#pragma once

// Error codes of the SDK. The application branches on some of them, so the
// numbers are part of the interface.
namespace KeelErrorCode {

// Dial refusals, reported synchronously by KeelManager::connect().
constexpr int InvalidCredentials = 999;    // no credential, or the service rejects it
constexpr int DialInProgress = 5043;       // a dial is already connecting
constexpr int DisconnectInProgress = 5104; // the tunnel is going down
constexpr int ProtocolUnavailable = 5129;  // excluded, unknown, or its extension is not ready

// Failures of an accepted dial, reported through the delegate.
constexpr int NoServerAvailable = 5001; // no data centre serves the location and protocol
constexpr int DialAborted = 5028;       // the tunnel ended before it was up
constexpr int ConnectionLost = 5031;    // an established tunnel went down

// Answers to requests.
constexpr int NotConnected = 5030;         // connected location asked while not connected
constexpr int InvalidRequest = 5050;       // a malformed or unknown request to a tunnel provider
constexpr int TunnelAlreadyStarted = 5051; // start asked of a running provider

} // namespace KeelErrorCode
