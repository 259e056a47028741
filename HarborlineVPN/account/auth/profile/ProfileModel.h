#pragma once

#include "AccountSiteLinks.h"
#include "ApiResult.h"
#include "EventTracker.h"
#include "PreservedPreferences.h"
#include "ProfileResponseModel.h"
#include "ProfileWriter.h"
#include "User.h"
#include "UserAuthentication.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Networking;

// The signed-in account's profile: fetched from the back end and copied
// into the user record (see ProfileWriter), the two account-site links of
// the profile screen, and the analytics of its renew and add-on buttons.
//
// Every caller builds its own model. Main thread only; the completion of a
// fetch runs exactly once, on the main thread, also after the model has gone.
class ProfileModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl portForwardingAddonURL READ portForwardingAddonURL)
    Q_PROPERTY(QUrl updatePaymentInfoURL READ updatePaymentInfoURL)

public:
    using Completion = std::function<void(const ApiResult<ProfileResponseModel>&)>;

    // The code of the error a fetch ends with while the account has not
    // moved to the OAuth sign-in yet (no request is sent then).
    static constexpr qint64 NotMigratedToOAuthCode = -1046;

    ProfileModel(Networking& networkingManager, User user, EventTracker eventTracker,
                 PreservedPreferences preservedPreferences,
                 std::shared_ptr<UserAuthentication> userAuthentication,
                 AccountSiteLinks links = AccountSiteLinks::fromBundle(), QObject* parent = nullptr);

    // Fetches the profile ("/user/profile") and, on success, stores it, runs
    // the add-on check, starts the credential refresh and then completes
    // with the profile. A failure stores nothing. While the account has not
    // moved to the OAuth sign-in, completes at once with an error of code
    // NotMigratedToOAuthCode.
    void fetchUserInfo(Completion completion);

    // The signed links of the two account-site pages, built afresh on each read.
    QUrl portForwardingAddonURL() const;
    QUrl updatePaymentInfoURL() const;

    // Event 6 for the renew button and, when it opens a page, event 13.
    void trackRenew(const std::optional<QUrl>& url) const;
    // Events 92 and 104 for the add-on buttons; `addon` is its display name.
    void trackAddonClick(const QString& addon) const;
    void trackAddonDetailsClick(const QString& addon) const;

private:
    QUrl signedLink(const QUrl& page) const;
    QVariantMap accountProperties() const;

    Networking& m_networking;
    User m_user;
    EventTracker m_eventTracker;
    PreservedPreferences m_preservedPreferences;
    std::shared_ptr<UserAuthentication> m_userAuthentication;
    AccountSiteLinks m_links;
};

// A "yyyy-MM-dd" date as the profile screen shows it ("dd MMM yyyy", in the
// user's locale); any other text comes back unchanged.
QString profileDisplayDate(const QString& date);
