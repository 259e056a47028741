#pragma once

// What the application and its login-item launcher say to each other over the
// session bus. Both programs include this header, so the name is spelled once.
namespace LauncherNotifications {

// Posted by the application once it owns its bus name; the object is the
// application's bundle identifier. The launcher quits on it.
inline constexpr const char* KillLauncher = "killHarborlineVPNLauncher";

} // namespace LauncherNotifications
