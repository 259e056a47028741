#pragma once

// The kind of one change of the notification collection, in the order of
// the store's own change types (added, modified, removed).
enum class NotificationChangeType { Added, Updated, Deleted };
