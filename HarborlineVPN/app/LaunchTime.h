#pragma once

// The moment the process started, in seconds since the epoch (fractional),
// written once by main() before the event loop starts and read once by the
// launch-time analytics event.
namespace LaunchTime {

void recordStart();
// 0 until recordStart() ran.
double launchStartTime();

} // namespace LaunchTime
