#include "ProfileViewModel.h"

#include "AccountAlerts.h"
#include "AlertEnvironment.h"
#include "AppLinks.h"
#include "L10n.h"
#include "Networking.h"
#include "PreservedPreferences.h"
#include "UserAuthentication.h"

#include <QGuiApplication>
#include <QClipboard>

namespace {

const QString placeholder = QString::fromLatin1(ProfileViewModel::Placeholder);

QString orPlaceholder(const QString& text) {
    return text.isEmpty() ? placeholder : text;
}

// Each word's first letter upper case, the rest lower case.
QString capitalized(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

} // namespace

ProfileViewModel::ProfileViewModel(ProfileViewEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()),
      m_copiedTimer(m_environment.clock ? *m_environment.clock : Clock::defaultClock()) {
    reset();
    m_observations.push_back(m_center.addObserver(QString::fromLatin1(User::LoggedInChangedNotification),
                                                  [this](const Notification&) { clearForSignedInChange(); }));
    m_observations.push_back(
        m_center.addObserver(QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification),
                             [this](const Notification&) {
                                 m_hideMemberAreaButton = PreservedPreferences().userTestGroup() == TestGroup::GroupB;
                                 loadProfile();
                             }));
}

ProfileViewModel::~ProfileViewModel() {
    *m_alive = false;
}

ProfileModel& ProfileViewModel::model() {
    if (!m_model) {
        m_model = m_environment.makeModel
                      ? m_environment.makeModel()
                      : std::make_unique<ProfileModel>(Networking::shared(), User(), EventTracker::makeDefault(),
                                                       PreservedPreferences(), UserAuthentication::makeDefault());
    }
    return *m_model;
}

QString ProfileViewModel::expiryCaption() const {
    return L10n::text(m_expired ? "profile.account.expired" : "profile.expires.on");
}

void ProfileViewModel::reset() {
    m_email = m_username = m_subscriptionType = m_subscriptionStatus = m_expiry = m_billingCycle = placeholder;
    m_expired = false;
    m_loadingProfile = false;
    m_vpnAccountCount = 0;
    m_hideMemberAreaButton = false;
    m_showUsernameCopiedLabel = false;
    m_addon = {};
    emit changed();
}

void ProfileViewModel::appear() {
    reset();
    m_hideMemberAreaButton = PreservedPreferences().userTestGroup() == TestGroup::GroupB;
    loadProfile();
}

void ProfileViewModel::loadProfile() {
    const User user;
    const QList<VPNAccount> accounts = PreservedPreferences().vpnAccounts();
    if (!user.vpnUsername() && accounts.isEmpty()) {
        reset();
        return;
    }
    m_loadingProfile = true;
    m_vpnAccountCount = int(accounts.size());
    emit changed();
    std::weak_ptr<bool> alive = m_alive;
    model().fetchUserInfo([this, alive](const ApiResult<ProfileResponseModel>& result) {
        if (!alive.expired())
            show(result);
    });
}

void ProfileViewModel::show(const ApiResult<ProfileResponseModel>& result) {
    m_loadingProfile = false;
    if (!result.isSuccess()) {
        emit changed();
        return;
    }
    const ProfileResponseModel& profile = result.value();
    m_email = orPlaceholder(profile.email);
    m_username = orPlaceholder(User().vpnUsername().value_or(QString()));
    m_subscriptionType = orPlaceholder(capitalized(profile.clientType));
    m_subscriptionStatus = orPlaceholder(capitalized(profile.status));
    m_billingCycle = orPlaceholder(capitalized(profile.billingCycle));
    m_expired = profile.status == QLatin1String("expired");
    m_expiry = profile.expiryDate.isEmpty() ? placeholder : profileDisplayDate(profile.expiryDate);
    m_addon = {};
    if (profile.addons && !profile.addons->isEmpty() && !profile.addons->first().title.isEmpty()) {
        const ActiveAddon& first = profile.addons->first();
        m_addon.shown = true;
        m_addon.title = first.title;
        m_addon.expired = first.status.toLower() == QLatin1String("expired");
        m_addon.expiryText = L10n::text(m_addon.expired ? "profile.addon.expired" : "profile.addon.expires.on") +
                             QLatin1Char(' ') + profileDisplayDate(first.expiry);
    }
    emit changed();
}

void ProfileViewModel::clearForSignedInChange() {
    m_email = m_username = m_subscriptionType = m_subscriptionStatus = m_billingCycle = m_expiry = QString();
    emit changed();
}

void ProfileViewModel::copyUsername() {
    if (m_environment.copyToClipboard)
        m_environment.copyToClipboard(m_username);
    else if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_username);
    if (m_copiedTimer.isActive())
        return;
    m_showUsernameCopiedLabel = true;
    emit changed();
    m_copiedTimer.start(CopiedLabelDuration, [this] {
        m_showUsernameCopiedLabel = false;
        emit changed();
    });
}

void ProfileViewModel::switchUser() {
    m_center.post(QString::fromLatin1(AccountAlerts::ShowVPNAccountsNotification));
}

void ProfileViewModel::renewNow() {
    const QUrl page = model().updatePaymentInfoURL();
    model().trackRenew(page);
    open(model().updatePaymentInfoURL());
}

void ProfileViewModel::gracePeriod() {
    open(model().updatePaymentInfoURL());
}

QUrl ProfileViewModel::portForwardingDetailsURL() const {
    QUrl page = const_cast<ProfileViewModel*>(this)->model().portForwardingAddonURL();
    page.setPath(QStringLiteral("/applinks/addon-details"));
    page.setQuery(QStringLiteral("addon=port-forwarding"));
    return appendingAppQueryItems(page);
}

void ProfileViewModel::trackAddonDetails() {
    model().trackAddonDetailsClick(QStringLiteral("Port Forwarding"));
}

void ProfileViewModel::addonSheetEnded(int code) {
    if (code != 1)
        return;
    model().trackAddonClick(QStringLiteral("Port Forwarding"));
    open(model().portForwardingAddonURL());
}

void ProfileViewModel::open(const QUrl& url) const {
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else if (AlertEnvironment::shared().openUrl)
        AlertEnvironment::shared().openUrl(url);
}
