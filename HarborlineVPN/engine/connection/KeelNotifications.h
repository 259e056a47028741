#pragma once

// Names of the notifications the engine posts on the notification centre.
// Keel derives from this, so callers write Keel::VPNStateNotification.
struct KeelNotifications {
    // The SDK is ready; no object. Posted once per process, after the first set-up.
    static constexpr const char* SDKInitializedNotification = "KeelSDKInitialized";
    // Every new connection state; object a KeelConnectionInfo, user info the
    // failure's analytics properties (Redialing and UnableToConnect).
    static constexpr const char* VPNStateNotification = "KeelVPNStateNotification";
    // First step of every connect request; object the requested location
    // (a std::shared_ptr<KeelDataFetcher::Server>).
    static constexpr const char* ConnectionRequestedNotification = "KeelVPNConnectionRequestedNotification";
    // The recommended location was stored again or cleared; object the
    // stored location, or none.
    static constexpr const char* RecommendedServerUpdatedNotification = "KeelRecommendedServerUpdated";
    // The SDK reported the connected location; user info {"ip": text}.
    static constexpr const char* FetchIPNotification = "FetchIP";
    // Each traffic tick of the SDK; object a KeelDataTransmission.
    static constexpr const char* TransmittedPacketsNotification = "KeelManagerTransmittedPackets";
};
