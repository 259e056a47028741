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
// The stored record names the reply's version, its release notes and, as the
// version up to which updating is forced, the version that ran the check: a
// newer version found now counts as forced for this version, and becomes
// optional only once a later version runs while the record is still the
// older one. compareVersions() (VersionComparison.h) reads the record.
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

    // The stored offer of a reply to a check run by `runningVersion`.
    static UpdateAvailable updateRecord(const CheckUpdateVersionModel& reply, const QString& runningVersion);

    // The application's one sign-out flow (SignOutFlow::makeDefault()): asks
    // first while the VPN is connecting or connected.
    static void logoutAskingIfConnected();

private:
    Networking& m_networking;
    AppPreferences m_appPreferences;
    NotificationCenter& m_center;
};
