#pragma once

#include "ApiResult.h"
#include "AppPreferences.h"
#include "BundleInfo.h"
#include "CheckUpdateVersionModel.h"
#include "NotificationCenter.h"
#include "ScreenNotificationNames.h"
#include "UpdateAvailable.h"
#include "VersionComparison.h"

#include <functional>

class Networking;

// The update check: asks the back end for the newest version of the
// application, stores the offer under "AppPreference.updateAvailable" and
// then posts "VersionCheckApiResponded" (object: a VersionCheckResponse).
// Started once per launch silently by the start-up model, and on request
// (not silent) by the status menu and the about screen.
//
// The stored record names the reply's version, its release notes and the
// newest running version that must update: the reply's
// "forced_till_version", or NoForcedVersion when the reply forces nothing, so
// that a newer version is an optional update unless the back end says
// otherwise. compareVersions() (VersionComparison.h) reads the record.
//
// Main thread; the back-end client delivers its reply there.
class HarborlineVPNService {
public:
    using CheckUpdateVersionModel = ::CheckUpdateVersionModel;
    using Completion = std::function<void(const ApiResult<CheckUpdateVersionModel>&)>;

    // The object of "VersionCheckApiResponded".
    struct VersionCheckResponse {
        bool silent = true;
        CheckUpdateVersionModel version;
    };

    static constexpr const char* VersionCheckApiRespondedNotification =
        ScreenNotificationNames::VersionCheckApiResponded;
    // The forced-till version stored when the reply forces no version.
    static constexpr const char* NoForcedVersion = "0";

    HarborlineVPNService(Networking& networking, AppPreferences appPreferences,
                         NotificationCenter& center = NotificationCenter::defaultCenter());

    // Over the shared back-end client and the standard stores.
    static HarborlineVPNService makeDefault();

    // Sends "/app/latest/version/mac"; the completion (may be empty) gets the
    // record or the error after handleVersionCheckResponse().
    void checkVersion(bool silent, Completion completion = nullptr) const;

    // A failure reaches only the completion: nothing is stored or posted. A
    // reply is stored first, then posted, then handed to the completion.
    void handleVersionCheckResponse(const ApiResult<CheckUpdateVersionModel>& result, bool silent,
                                    const Completion& completion) const;

    // The stored offer of a reply.
    static UpdateAvailable updateRecord(const CheckUpdateVersionModel& reply);

    // The application's one sign-out flow (SignOutFlow::makeDefault()): asks
    // first while the VPN is connecting or connected.
    static void logoutAskingIfConnected();

private:
    Networking& m_networking;
    AppPreferences m_appPreferences;
    NotificationCenter& m_center;
};
