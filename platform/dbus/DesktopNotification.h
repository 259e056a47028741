#pragma once

#include <QString>

// A notification on the desktop through the session bus's notification
// service (org.freedesktop.Notifications), sent without waiting for the
// answer. Without a session bus or service nothing is shown.
namespace DesktopNotification {

void show(const QString& title, const QString& message);

} // namespace DesktopNotification
