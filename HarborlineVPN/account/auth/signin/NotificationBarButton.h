#pragma once

// The button of a notification-bar item its delegate is told about, by its
// code: 0 primary, 1 secondary, 2 close.
enum class NotificationBarButton { Primary = 0, Secondary = 1, Close = 2 };
