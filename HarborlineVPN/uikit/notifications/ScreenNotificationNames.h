#pragma once

// Names of the notifications that screens, the shell and the tray post to
// each other on the default notification centre. Each name is spelled once,
// here; screens added later put theirs here too. Names owned by a library
// below the screens (the engine's, the settings stores', the sign-in
// services') stay with that library.
namespace ScreenNotificationNames {

// Navigation inside the main window; the object is an AppMainViewController::Tab.
inline constexpr const char* AppShowController = "AppShowController";
inline constexpr const char* OpenViewController = "OpenViewController";
// Opens the preferences window; the object is the PreferencesPane to show,
// or none for the window's own choice.
inline constexpr const char* ShowPreferencesWindow = "ShowPreferencesWindow";
// The dashboard asks the tab bar for the location lists; no object.
inline constexpr const char* OnCountryListFromDashboard = "OnCountryListFromDashboard";
// The unread count of in-app notifications changed; object the count (int).
inline constexpr const char* UpdateUnreadCountNotification = "UpdateUnreadCountNotification";

// Start-up routing.
inline constexpr const char* ShowDashboard = "ShowDashboard";
inline constexpr const char* ShowOnboardingAuth = "ShowOnboardingAuth";
inline constexpr const char* RemindMeLaterClicked = "RemindMeLaterClicked";
inline constexpr const char* VersionCheckApiResponded = "VersionCheckApiResponded";

// Push-notification actions, posted by the notification-centre bridge.
inline constexpr const char* OpenScreenPushNotification = "OpenScreenPushNotification";
inline constexpr const char* OpenAppPushNotification = "OpenAppPushNotification";
inline constexpr const char* OpenMemberAreaPushNotification = "OpenMemberAreaPushNotification";
inline constexpr const char* OpenUrlPushNotification = "OpenUrlPushNotification";
inline constexpr const char* QuickConnectPushNotification = "QuickConnectPushNotification";
// The notification-centre bridge built a new list for the account; no object.
inline constexpr const char* NotificationCenterDidConfigure = "NotificationCenterDidConfigure";

// Notification bar and troubleshooting.
inline constexpr const char* HideNotification = "HideNotification";
inline constexpr const char* RequestTroubleshootForUTC = "RequestTroubleshootForUTC";
// The troubleshooting pane is done; the dashboard shows its first pane. No object.
inline constexpr const char* DismissTroubleshootForUTC = "DismissTroubleshootForUTC";

// Feedback flow.
inline constexpr const char* FeedbackRatingsGiven = "FeedbackRatingsGiven";
inline constexpr const char* FeedbackRatingsShown = "FeedbackRatingsShown";
// The connection-detail panel opened (bool object true) or closed (false).
inline constexpr const char* ConnectionDetailOpen = "ConnectionDetailOpen";

// Settings panes.
inline constexpr const char* EnablePingChangedNotification = "EnablePingChangedNotification";

// Location lists: the explore screen asks for fresh latencies (no object);
// the country list posts after each latency ordering (no object).
inline constexpr const char* RefreshPingValues = "RefreshPingValues";
inline constexpr const char* PingedAtChangedNotification = "PingedAtChangedNotification";

// The support tab shows its FAQ pane (object true) or its ticket form (false).
inline constexpr const char* ShowFAQ = "ShowFAQ";

// In-app notifications: the Firebase service signed in to Firebase (no
// object).
inline constexpr const char* FirebaseAuthChange = "FirebaseAuthChange";

}  // namespace ScreenNotificationNames
