#pragma once

#include "AppPreferences.h"

// The service's web pages that alerts open (always with the application's
// query items, see appendingAppQueryItems()).
struct AlertAddresses {
    static constexpr const char* WebsiteHome = AppPreferences::WebsiteHomeAddress;
    static constexpr const char* Pricing = "https://www.harborlinevpn.com/pricing/";
    static constexpr const char* InviteFriend = "https://www.harborlinevpn.com/invite-friend/";
    static constexpr const char* MembersHome = "https://members.harborlinevpn.com/";
};
