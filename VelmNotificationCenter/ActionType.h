#pragma once

// What a card's button did: its close button, or one of its
// call-to-action buttons.
enum class ActionType { NOTIFICATION_DISMISS, NOTIFICATION_ACTION };
