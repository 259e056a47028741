#pragma once

#include "BundleInfo.h"
#include "HarborlineVPNKeys.h"
#include "NotificationCenter.h"
#include "User.h"

// The start of the error-reporting client with the build's options.
class ErrorReporting {
public:
    // Starts (again) the client's current hub: the DSN of the build's keys,
    // "Build Distribution", "Build Environment" and the version text
    // ("<short version> (<build number>)") of the bundle, session tracking
    // on; the tag "flavor" = the release code in lower case; and, when
    // `user` is signed in with a VPN user name, the report user (the client
    // id in decimal, the VPN user name).
    //
    // From then on a sign-out (User's LoggedInChanged with false, on
    // `center`) removes the report user, so that no later report is filed
    // under the account that left.
    static void start(const User& user, const BundleInfo& bundle = BundleInfo::main(),
                      const HarborlineVPNKeys& keys = HarborlineVPNKeys(),
                      NotificationCenter& center = NotificationCenter::defaultCenter());

    // "<short version> (<build number>)".
    static QString appVersion(const BundleInfo& bundle);
};
