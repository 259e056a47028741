#include "StatusMenuModel.h"

#include <KeelConnectionInfo.h>
#include <KeelNotifications.h>
#include <L10n.h>
#include <ShellNavigation.h>

#include <QUrlQuery>

namespace {

constexpr int kConnecting = 2;
constexpr int kConnected = 3;
// The SDK turned a dial away because it was busy: not a change of state.
constexpr qint64 kBusyRefusal = 5043;
constexpr const char* kLiveChatWebsiteId = "7f41c2e8-93ab-4d06-b5e1-2c8a9d34f07b";

const QString kConnectedImage = QStringLiteral("StatusMenuConnected");
const QString kConnectingImage = QStringLiteral("StatusMenuConnecting");
const QString kDisconnectedImage = QStringLiteral("StatusMenuDisconnected");

KeelTypes::ConnectVia connectViaFor(KeelDataFetcherTypes::ServerType type) {
    using Type = KeelDataFetcherTypes::ServerType;
    using Via = KeelTypes::ConnectVia;
    switch (type) {
    case Type::Country:
        return Via::Country;
    case Type::City:
        return Via::City;
    case Type::FastestServer:
        return Via::SmartConnect;
    case Type::DedicatedIp:
        return Via::DedicatedIp;
    case Type::Shortcut:
        return Via::Shortcut;
    }
    return Via::SmartConnect;
}

} // namespace

StatusMenuModel::Entry StatusMenuModel::Entry::item(QString title, Action action, QString shortcut) {
    Entry entry;
    entry.title = std::move(title);
    entry.action = action;
    entry.shortcut = std::move(shortcut);
    return entry;
}

StatusMenuModel::Entry StatusMenuModel::Entry::line() {
    Entry entry;
    entry.separator = true;
    return entry;
}

StatusMenuModel::StatusMenuModel(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)),
      m_center(m_env.center ? *m_env.center : NotificationCenter::defaultCenter()),
      m_imageName(imageForStatus(m_env.vpnStatus ? m_env.vpnStatus() : 0)) {
    m_state = m_center.addObserver(QString::fromLatin1(KeelNotifications::VPNStateNotification),
                                   [this](const Notification& notification) {
                                       const auto* info = notification.objectAs<KeelConnectionInfo>();
                                       if (!info)
                                           return;
                                       const std::optional<QString> image = imageFor(*info);
                                       if (!image || *image == m_imageName)
                                           return;
                                       // The engine posts on the SDK's thread.
                                       QMetaObject::invokeMethod(
                                           this,
                                           [this, name = *image] {
                                               if (name == m_imageName)
                                                   return;
                                               m_imageName = name;
                                               emit imageChanged();
                                           },
                                           Qt::AutoConnection);
                                   });
}

QString StatusMenuModel::imageForStatus(int sdkStatus) {
    if (sdkStatus == kConnected)
        return kConnectedImage;
    if (sdkStatus == kConnecting)
        return kConnectingImage;
    return kDisconnectedImage;
}

std::optional<QString> StatusMenuModel::imageFor(const KeelConnectionInfo& info) {
    switch (info.state) {
    case KeelConnectionState::Connected:
    case KeelConnectionState::UnableToBrowse:
        return kConnectedImage;
    case KeelConnectionState::Connecting:
    case KeelConnectionState::Redialing:
    case KeelConnectionState::Disconnecting:
        return kConnectingImage;
    case KeelConnectionState::Disconnected:
        return kDisconnectedImage;
    case KeelConnectionState::UnableToConnect:
        if (info.error && info.error->code == kBusyRefusal)
            return std::nullopt;
        return kDisconnectedImage;
    }
    return std::nullopt;
}

QList<StatusMenuModel::Entry> StatusMenuModel::menu() const {
    const int status = m_env.vpnStatus ? m_env.vpnStatus() : 0;
    const bool up = status == kConnecting || status == kConnected;

    Entry help;
    help.title = L10n::text("status.menu.help.app");
    help.submenu = {Entry::item(QStringLiteral("FAQ"), Action::Faq),
                    Entry::item(QStringLiteral("Live Chat"), Action::LiveChat),
                    Entry::item(QStringLiteral("Contact Support"), Action::ContactSupport),
                    Entry::item(QStringLiteral("Support Ticket"), Action::SupportTicket)};
    Entry legal;
    legal.title = L10n::text("Legal");
    legal.submenu = {Entry::item(QStringLiteral("Terms of Service"), Action::TermsOfService),
                     Entry::item(QStringLiteral("Privacy Policy"), Action::PrivacyPolicy)};

    return {
        Entry::item(L10n::text(up ? "status.menu.disconnect" : "status.menu.connect"), Action::ToggleConnect),
        Entry::line(),
        Entry::item(L10n::text("status.menu.preferences.app"), Action::Preferences),
        Entry::item(L10n::text("status.menu.profile.app"), Action::Profile),
        Entry::line(),
        help,
        legal,
        Entry::line(),
        Entry::item(L10n::text("status.menu.check.update"), Action::CheckForUpdate),
        Entry::item(L10n::text("status.menu.about.app"), Action::About),
        Entry::line(),
        Entry::item(QStringLiteral("Logout"), Action::Logout),
        Entry::item(L10n::text("status.menu.quit.app"), Action::Quit, QStringLiteral("q")),
    };
}

void StatusMenuModel::trigger(Action action) {
    switch (action) {
    case Action::ToggleConnect:
        toggleConnect();
        return;
    case Action::Preferences:
        if (m_env.showPreferences)
            m_env.showPreferences();
        return;
    case Action::Profile:
        if (m_env.showTab)
            m_env.showTab(AppMainTab::Profile);
        return;
    case Action::Faq:
        showSupport(true);
        return;
    case Action::SupportTicket:
        showSupport(false);
        return;
    case Action::LiveChat:
        open(liveChatUrl());
        return;
    case Action::ContactSupport:
        open(contactSupportUrl());
        return;
    case Action::TermsOfService:
        open(termsUrl());
        return;
    case Action::PrivacyPolicy:
        open(privacyUrl());
        return;
    case Action::CheckForUpdate:
        if (m_env.checkForUpdate)
            m_env.checkForUpdate();
        return;
    case Action::About:
        if (m_env.showTab)
            m_env.showTab(AppMainTab::About);
        return;
    case Action::Logout:
        if (m_env.logout)
            m_env.logout();
        return;
    case Action::Quit:
        if (m_env.quit)
            m_env.quit();
        return;
    }
}

void StatusMenuModel::toggleConnect() {
    const int status = m_env.vpnStatus ? m_env.vpnStatus() : 0;
    if (status == kConnecting || status == kConnected) {
        if (status == kConnecting && m_env.cancelVPN)
            m_env.cancelVPN();
        if (status == kConnected && m_env.disconnectVPN)
            m_env.disconnectVPN();
        if (m_env.forgetConnectedState)
            m_env.forgetConnectedState();
        return;
    }
    if (m_env.checkUserCanConnect && !m_env.checkUserCanConnect())
        return;
    const ServerPtr server = m_env.recommendedServer ? m_env.recommendedServer() : nullptr;
    if (!server) {
        // Nothing to dial yet: ask for the recommended location; the next
        // choice connects to it.
        if (m_env.fetchRecommendedLocation)
            m_env.fetchRecommendedLocation();
        return;
    }
    KeelConnectRequest request;
    request.server = server;
    request.connectVia = connectViaFor(server->type);
    request.selectedInterface = KeelTypes::SelectedInterface::Recommended;
    request.screen = KeelTypes::SelectedInterfaceScreen::Topbar;
    request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    request.dedicatedIpFallback = false;
    request.checkRunningConnection = true;
    if (m_env.connect)
        m_env.connect(std::move(request));
}

void StatusMenuModel::showSupport(bool faq) {
    m_center.post(QStringLiteral("ShowFAQ"), faq);
    if (m_env.showTab)
        m_env.showTab(AppMainTab::Support1);
}

QUrl StatusMenuModel::liveChatUrl() const {
    QUrl url(m_env.liveChat);
    url.setPath(QStringLiteral("/chat/embed/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("website_id"), QString::fromLatin1(kLiveChatWebsiteId));
    url.setQuery(query);
    // The running version, the theme shown and the interface language.
    return m_env.withAppQueryItems ? m_env.withAppQueryItems(url) : url;
}

QUrl StatusMenuModel::contactSupportUrl() const {
    QUrl url(m_env.website);
    url.setPath(QStringLiteral("/"));
    return m_env.withAppQueryItems ? m_env.withAppQueryItems(url) : url;
}

QUrl StatusMenuModel::termsUrl() const {
    QUrl url(m_env.website);
    url.setPath(QStringLiteral("/terms-and-condition/"));
    return url;
}

QUrl StatusMenuModel::privacyUrl() const {
    QUrl url(m_env.website);
    url.setPath(QStringLiteral("/privacy-policy/"));
    return url;
}

void StatusMenuModel::open(const QUrl& url) {
    if (m_env.openUrl)
        m_env.openUrl(url);
}
