#pragma once

#include "AccountSiteLinks.h"
#include "ApiResult.h"
#include "AppPreferences.h"
#include "EventTracker.h"
#include "LoginAPIResponseModel.h"
#include "PreservedPreferences.h"
#include "User.h"

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class Networking;

// The account check of the troubleshooting pane and its analytics. The
// check signs in with the stored VPN credentials and reads the account's
// status; it never sends a request without a stored password, and a
// failure that is not the back end's answer about the account (offline,
// a server error) is reported as such, not as a valid account.
class TroubleshootModel {
public:
    enum class UserStatus { Valid = 0, Invalid = 1, Expired = 2, Disabled = 3, NetworkError = 4 };
    // The "result" of event 63.
    enum class Result { Expired = 0, Disabled = 1, Invalid = 2, Switch = 3 };
    // The "solution" of event 64.
    enum class Solution {
        SwitchLocation = 0,
        SwitchProtocol = 1,
        Logout = 2,
        Renew = 3,
        ContactLivechat = 4,
        ContactSupport = 5,
        Cancel = 6,
    };
    static QString rawValue(Result result);
    static QString rawValue(Solution solution);

    // The back end's codes for rejected credentials.
    static constexpr qint64 InvalidPasswordCode = 1002;
    static constexpr qint64 UnknownUserCode = 1003;

    TroubleshootModel(Networking& networking, User user, PreservedPreferences preservedPreference,
                      AppPreferences appPreference, EventTracker eventTracker,
                      AccountSiteLinks links = AccountSiteLinks::fromBundle());
    static TroubleshootModel makeDefault();

    // Diagnostic properties sent with every event; none counts as empty.
    std::optional<QVariantMap> utcProperties;

    void verifyCredentials(std::function<void(UserStatus)> completion) const;
    // The outcome of a sign-in reply.
    static UserStatus outcome(const ApiResult<LoginAPIResponseModel>& reply);

    void trackResult(Result result) const;
    void trackSolution(Solution solution) const;

    // Whether the last connection went to a dedicated IP.
    bool lastConnectionWasDedicatedIp() const;
    bool automaticProtocol() const { return m_preservedPreference.automaticProtocol(); }
    std::optional<QString> onGoingConnectionId() const { return m_appPreference.onGoingConnectionId(); }
    // The signed renewal page of the account site.
    QUrl renewURL() const;

private:
    QVariantMap properties(const char* key, const QString& value) const;

    Networking& m_networking;
    User m_user;
    PreservedPreferences m_preservedPreference;
    AppPreferences m_appPreference;
    EventTracker m_eventTracker;
    AccountSiteLinks m_links;
};
