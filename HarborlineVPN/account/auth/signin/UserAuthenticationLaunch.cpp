#include "UserAuthentication.h"

#include "AnalyticsEvents.h"
#include "AuthLogging.h"
#include "MigrateToEmailResponseModel.h"
#include "Networking.h"
#include "NotificationBarMessage.h"

// The launch check, the migration to e-mail sign-in and its notice.

void UserAuthentication::handleTokenMigration(const ApiResult<MigrateTokenResponseModel>& result,
                                              LaunchCompletion completion) {
    if (!result.isSuccess()) {
        m_user.setUserNotMigratedToFA(true);
        completion(AppLaunchCase::MigrateToFAError{result.error()});
        return;
    }
    m_user.setUserNotMigratedToFA(false);
    if (m_user.vpnPassword() && !m_user.isUserNotMigratedToEmail())
        resumeStoredSession(std::move(completion));
    else
        checkOnLaunch(std::move(completion));
}

void UserAuthentication::checkOnLaunch(LaunchCompletion completion) {
    const std::optional<QString> vpnUsername = m_user.vpnUsername();
    if (!vpnUsername || !m_user.uuid()) {
        resumeStoredSession(std::move(completion));
        return;
    }
    auto self = shared_from_this();
    fetchVPNPassword(
        *vpnUsername, std::nullopt, std::nullopt,
        [self, completion = std::move(completion)](const PasswordResult& result) {
            const ShouldMigrateToEmailCase outcome = completePasswordFetch(result);
            if (outcome.is<ShouldMigrateToEmailCase::AlreadyMigratedToEmail>()) {
                self->m_user.setUserNotMigratedToEmail(false);
                self->resumeStoredSession(completion);
                return;
            }
            const std::shared_ptr<SignInAlerts> presenter = self->alerts();
            if (outcome.is<ShouldMigrateToEmailCase::MigrateToEmailError>() || !presenter) {
                if (!presenter && outcome.is<ShouldMigrateToEmailCase::ShouldMigrateToEmail>())
                    qCWarning(lcAuth) << "no alert presenter: the migration consent is not asked";
                self->m_user.setUserNotMigratedToEmail(true);
                self->resumeStoredSession(completion);
                return;
            }
            presenter->showMigrationConsentFailed(AppScreen::Dashboard, [self, completion](bool loggedOut) {
                if (loggedOut) {
                    // The user chose to sign out: the road ends here.
                    qCInfo(lcAuth) << "signed out at the migration consent";
                    completion(AppLaunchCase::NotLoggedIn{});
                    return;
                }
                self->migrateToEmail([self, completion](const MigrateToEmailOutcome& migration) {
                    self->continueAfterEmailMigration(migration, completion);
                });
            });
        });
}

void UserAuthentication::continueAfterEmailMigration(const MigrateToEmailOutcome& outcome,
                                                     const LaunchCompletion& completion) {
    if (outcome.is<MigrateToEmailOutcome::PasswordRefetched>()) {
        m_user.setUserNotMigratedToEmail(false);
        showMigrationCompleteNotification();
        resumeStoredSession(completion);
    } else if (outcome.is<MigrateToEmailOutcome::NoMatchingAccount>()) {
        m_user.setUserNotMigratedToEmail(true);
        resumeStoredSession(completion);
    } else {
        m_user.setUserNotMigratedToEmail(true);
        completion(AppLaunchCase::MigrateToEmailError{outcome.as<MigrateToEmailOutcome::Failed>()->error});
    }
}

void UserAuthentication::resumeStoredSession(LaunchCompletion completion) {
    if (m_user.vpnUsername() && !m_user.vpnPassword()) {
        const QList<VPNAccount> matches = accountsMatchingStoredUsername(m_preference.vpnAccounts());
        if (matches.isEmpty()) {
            completion(AppLaunchCase::InvalidUserDetails{});
            return;
        }
        fetchAndActivate(matches.first(), [completion = std::move(completion)](const PasswordResult& result) {
            if (result.isSuccess())
                completion(AppLaunchCase::Authenticated{});
            else
                completion(AppLaunchCase::VpnPasswordError{result.error()});
        });
        return;
    }
    if (m_user.vpnUsername() || !m_preference.vpnAccounts().isEmpty()) {
        completion(AppLaunchCase::Authenticated{});
        return;
    }
    auto self = shared_from_this();
    fetchUserInfo([self, completion = std::move(completion)](const ApiResult<ProfileResponseModel>& profile) {
        if (!profile.isSuccess()) {
            completion(AppLaunchCase::UserInfoError{profile.error()});
            return;
        }
        self->storeUserInfo(profile.value());
        if (self->m_preference.vpnAccounts().isEmpty()) {
            completion(AppLaunchCase::Payment{});
            return;
        }
        // The profile named the account: fetch its password and go on as
        // with any stored account that lacks one.
        self->resumeStoredSession(completion);
    });
}

ShouldMigrateToEmailCase UserAuthentication::completePasswordFetch(const PasswordResult& result) {
    if (result.isSuccess())
        return ShouldMigrateToEmailCase::AlreadyMigratedToEmail{};
    const LoginError& error = result.error();
    if (const auto* fetch = error.as<LoginError::UnableToFetchPassword>()) {
        if (fetch->error.code == NotMigratedToEmailCode)
            return ShouldMigrateToEmailCase::ShouldMigrateToEmail{};
        return ShouldMigrateToEmailCase::MigrateToEmailError{SignInFailure(fetch->error)};
    }
    return ShouldMigrateToEmailCase::MigrateToEmailError{SignInFailure(error)};
}

void UserAuthentication::migrateToEmail(MigrateToEmailCompletion completion) {
    const Networking::Parameters parameters{{QStringLiteral("uuid"), m_user.uuid().value_or(QString())}};
    auto self = shared_from_this();
    m_networking.post<MigrateToEmailResponseModel>(
        Endpoint::MigrateToEmail, parameters,
        [self, completion = std::move(completion)](const ApiResult<MigrateToEmailResponseModel>& reply) {
            if (!reply.isSuccess() && reply.error().code != AlreadyMigratedToEmailCode) {
                qCInfo(lcAuth) << "the migration to e-mail failed with code" << reply.error().code;
                completion(MigrateToEmailOutcome::Failed{SignInFailure(reply.error())});
                return;
            }
            const QList<VPNAccount> matches =
                self->accountsMatchingStoredUsername(self->m_preference.vpnAccounts());
            if (matches.isEmpty()) {
                completion(MigrateToEmailOutcome::NoMatchingAccount{});
                return;
            }
            self->fetchAndActivate(matches.first(), [completion](const PasswordResult& result) {
                if (result.isSuccess())
                    completion(MigrateToEmailOutcome::PasswordRefetched{});
                else
                    completion(MigrateToEmailOutcome::Failed{SignInFailure(result.error())});
            });
        });
}

void UserAuthentication::showMigrationCompleteNotification() {
    NotificationBarMessage message;
    message.id = QStringLiteral("MigrateToEmail");
    message.title = QStringLiteral("Migration Complete");
    message.message = QStringLiteral("You can use the app now. Check your email for further details");
    message.closeable = true;
    message.color = NotificationBarMessage::Color::Green;
    AnalyticsEvents::trackTopbarShown(m_eventTracker, message.title, message.message,
                                      message.primaryButtonTitle, message.secondaryButtonTitle,
                                      message.closeable);
    m_center.post(QString::fromLatin1(ShowNotificationNotification), message);
}

QList<VPNAccount>
UserAuthentication::accountsMatchingStoredUsername(const QList<VPNAccount>& accounts) const {
    const std::optional<QString> vpnUsername = m_user.vpnUsername();
    if (!vpnUsername)
        return {};
    QList<VPNAccount> matches;
    for (const VPNAccount& account : accounts) {
        if (account.username == *vpnUsername)
            matches.append(account);
    }
    return matches;
}
