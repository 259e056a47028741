#include "ErrorReporting.h"

#include "ErrorReportSdk.h"

#include <mutex>

namespace {

std::mutex signOutMutex;

NotificationCenter::Observation& signOutObservation() {
    static NotificationCenter::Observation observation;
    return observation;
}

void watchSignOut(NotificationCenter& center) {
    NotificationCenter::Observation observation = center.addObserver(
        QString::fromLatin1(User::LoggedInChangedNotification), [](const Notification& notification) {
            const bool* loggedIn = notification.objectAs<bool>();
            if (loggedIn && !*loggedIn) {
                ErrorReportSdk::setUser(std::nullopt);
            }
        });
    std::lock_guard lock(signOutMutex);
    signOutObservation() = std::move(observation);
}

}  // namespace

void ErrorReporting::start(const User& user, const BundleInfo& bundle, const HarborlineVPNKeys& keys,
                           NotificationCenter& center) {
    ErrorReportSdk::start([&](ErrorReportOptions& options) {
        options.dsn = keys.errorReportingDsn();
        options.dist = bundle.value(QString::fromLatin1(BundleInfo::BuildDistributionKey));
        options.environment = bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey));
        options.releaseName = appVersion(bundle);
        options.enableAutoSessionTracking = true;
    });
    ErrorReportSdk::configureScope([&](ErrorReportScope& scope) {
        scope.setTags({{QStringLiteral("flavor"), bundle.releaseCode().toLower()}});
    });

    const UserDefaults& defaults = user.defaults();
    const std::optional<QString> vpnUsername = defaults.string(QString::fromLatin1(User::VpnUsernameKey));
    if (defaults.boolean(QString::fromLatin1(User::LoggedInKey)) && vpnUsername) {
        const qint64 clientId = defaults.integer(QString::fromLatin1(User::ClientIdKey));
        ErrorReportSdk::setUser(ErrorReportUser{QString::number(clientId), *vpnUsername});
    }

    watchSignOut(center);
}

QString ErrorReporting::appVersion(const BundleInfo& bundle) {
    return QStringLiteral("%1 (%2)").arg(bundle.value(QString::fromLatin1(BundleInfo::ShortVersionKey)),
                                        bundle.value(QString::fromLatin1(BundleInfo::BuildNumberKey)));
}
