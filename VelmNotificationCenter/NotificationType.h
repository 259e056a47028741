#pragma once

#include <QString>

#include <optional>

// A temporary notification can be closed by the user; a persistent one
// cannot.
enum class NotificationType { persistent, temporary };

// "persistent" or "temporary".
QString rawValue(NotificationType type);
// Exact match of one of the two texts; none for any other text.
std::optional<NotificationType> notificationTypeFromRawValue(const QString& text);
