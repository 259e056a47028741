#pragma once

#include <QString>

#include <optional>

// What a notification's button asks the application to do.
enum class ActionArgs { OPEN_URL, OPEN_APP, OPEN_SCREEN, OPEN_MEMBER_AREA, QUICK_CONNECT };

// "open-url", "open-app", "open-screen", "open-member-area", "quick-connect".
QString rawValue(ActionArgs action);
// Exact match of one of the texts above; none for any other text.
std::optional<ActionArgs> actionArgsFromRawValue(const QString& text);
