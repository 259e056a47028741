#pragma once

#include "AppMainTab.h"

// The title key and icon name of each screen's tab-bar button.
namespace TabAppearance {

const char* titleKey(AppMainTab tab);
// The catalogue image drawn before the title.
const char* iconName(AppMainTab tab);

} // namespace TabAppearance
