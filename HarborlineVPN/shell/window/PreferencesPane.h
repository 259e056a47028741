#pragma once

// The panes of the preferences, by the index of their tab.
enum class PreferencesPane : int {
    General = 0,
    Protocols = 1,
    Advanced = 2,
    Languages = 3,
};
