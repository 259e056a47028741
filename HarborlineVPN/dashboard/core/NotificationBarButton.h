#pragma once

// The button of a notification-bar item its delegate is told about.
enum class NotificationBarButton { Primary = 0, Secondary = 1, Close = 2 };
