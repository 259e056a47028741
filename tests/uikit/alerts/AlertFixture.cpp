#include "AlertFixture.h"

#include "KeelConnectionInfo.h"
#include "KeelNotifications.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "StoredValues.h"
#include "VPNAccount.h"

#include <QUrlQuery>

#include <algorithm>

void RecordingEventTracking::track(const QString& event, const std::optional<QVariantMap>& properties) {
    m_log->append(QStringLiteral("event %1 %2").arg(event, describe(properties.value_or(QVariantMap()))));
}

QString RecordingEventTracking::describe(const QVariantMap& properties) {
    QStringList entries;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant& value = it.value();
        const QString text =
            value.typeId() == QMetaType::Bool ? (value.toBool() ? "true" : "false") : value.toString();
        entries.append(it.key() + '=' + text);
    }
    return '{' + entries.join(QStringLiteral(", ")) + '}';
}

void RecordingAlertEngine::connect(KeelConnectRequest request) {
    m_log->append(QStringLiteral("engine connect %1 via=%2 screen=%3 by=%4 interface=%5 check=%6")
                      .arg(request.server ? request.server->name : QStringLiteral("-"),
                           KeelTypes::rawValue(request.connectVia), KeelTypes::rawValue(request.screen),
                           KeelTypes::rawValue(request.initiatedBy),
                           KeelTypes::rawValue(request.selectedInterface),
                           request.checkRunningConnection ? QStringLiteral("yes") : QStringLiteral("no")));
}

void RecordingPresenter::present(AlertDescription description) {
    shown.push_back(std::move(description));
}

void RecordingPresenter::answer(int response) const {
    shown.back().respond(response);
}

AlertFixture::AlertFixture()
    : defaults(std::make_shared<UserDefaults>()), log(std::make_shared<QStringList>()),
      appManager(*defaults,
                 Keychain(QStringLiteral("AppPreferences"), std::make_shared<MemoryKeychainBackend>()),
                 clock),
      analytics(std::make_shared<RecordingEventTracking>(log)),
      engine(std::make_shared<RecordingAlertEngine>(log)),
      presenter(std::make_shared<RecordingPresenter>(log)) {
    UserDefaults::setStandard(defaults);
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    appManager.lastVPNStateConnected = true;
    for (const char* name : {"ShowVPNAccountsNotification", "PreferencesRefreshed"}) {
        m_observations.push_back(
            center.addObserver(QString::fromLatin1(name),
                               [log = log](const Notification& n) { log->append("post " + n.name); }));
    }
}

AlertFixture::~AlertFixture() {
    UserDefaults::setStandard(std::make_shared<UserDefaults>());
    Keychain::setDefaultBackend(nullptr);
}

AlertEnvironment AlertFixture::environment() {
    AlertEnvironment environment;
    environment.openUrl = [log = log](const QUrl& url) {
        QString line = "open " + url.adjusted(QUrl::RemoveQuery).toString();
        const QUrlQuery query(url);
        if (query.hasQueryItem(QStringLiteral("utm_source")))
            line += QStringLiteral(" +app items");
        for (const auto& [name, value] : query.queryItems()) {
            if (name == QLatin1String("sUsername") || name == QLatin1String("uuid"))
                line += ' ' + name + '=' + value;
        }
        log->append(line);
    };
    environment.logOut = [log = log] { log->append(QStringLiteral("sign out")); };
    environment.relaunch = [log = log](std::chrono::milliseconds after) {
        log->append(QStringLiteral("relaunch after %1 ms").arg(after.count()));
    };
    environment.makeEngine = [engine = engine] { return engine; };
    environment.releaseKillSwitch = [log = log] { log->append(QStringLiteral("release kill switch")); };
    environment.makeEventTracker = [this] { return tracker(); };
    environment.center = &center;
    environment.appManager = &appManager;
    environment.clock = &clock;
    return environment;
}

Alert AlertFixture::alert() {
    return Alert(presenter, environment());
}

EventTracker AlertFixture::tracker() {
    return EventTracker(analytics, appPreferences(), preservedPreferences(), BundleInfo(), clock);
}

User AlertFixture::user() {
    return User(*defaults, Keychain(QStringLiteral("UserPreferences")), center);
}

PreservedPreferences AlertFixture::preservedPreferences() {
    return PreservedPreferences(*defaults, user(), center);
}

AppPreferences AlertFixture::appPreferences() {
    return AppPreferences(*defaults, Keychain(QStringLiteral("AppPreferences")), center);
}

void AlertFixture::signIn(int accounts) {
    User account = user();
    account.setVpnUsername(QStringLiteral("vpn-alice"));
    account.setClientId(42);
    QList<VPNAccount> list;
    for (int i = 0; i < accounts; ++i) {
        list.append(VPNAccount(QStringLiteral("vpn-%1").arg(i), QStringLiteral("active"),
                               QStringLiteral("monthly"), QStringLiteral("card"),
                               QStringLiteral("2030-01-01"), QString()));
    }
    preservedPreferences().setVpnAccounts(list);
}

void AlertFixture::storeLastConnection(const QString& location, std::optional<QString> nasIdentifier,
                                       KeelTypes::SelectedInterface selectedInterface) {
    LastConnection last;
    last.server = server(location, KeelDataFetcherTypes::ServerType::City);
    last.connectVia = KeelTypes::ConnectVia::City;
    last.selectedInterfaceScreen = KeelTypes::SelectedInterfaceScreen::Location;
    last.selectedInterface = selectedInterface;
    last.nasIdentifier = std::move(nasIdentifier);
    StoredValues(*defaults).setCodable<LastConnection>(
        last, QString::fromLatin1(AppPreferences::LastConnectionKey));
}

void AlertFixture::postState(KeelConnectionState state) {
    KeelConnectionInfo info;
    info.state = state;
    center.post(QString::fromLatin1(KeelNotifications::VPNStateNotification), info);
}

std::shared_ptr<KeelDataFetcherTypes::Server> AlertFixture::server(const QString& name,
                                                                   KeelDataFetcherTypes::ServerType type) {
    return std::make_shared<KeelDataFetcherTypes::Server>(name.toLower(), name, type, QStringLiteral("xx"));
}

QStringList AlertFixture::effects() {
    QStringList result = *log;
    if (!appManager.lastVPNStateConnected)
        result.append(QStringLiteral("lastVPNStateConnected cleared"));
    const PreservedPreferences preferences = preservedPreferences();
    if (preferences.ratedOnStore())
        result.append(QStringLiteral("ratedOnStore set"));
    if (preferences.referredAFriend())
        result.append(QStringLiteral("referredAFriend set"));
    const QString excludedKey = QString::fromLatin1(AppPreferences::ExcludedIdentifiersForSwitchServerKey);
    if (const std::optional<QVariantList> excluded = defaults->array(excludedKey)) {
        QStringList identifiers;
        for (const QVariant& value : *excluded)
            identifiers.append(value.toString());
        result.append("excluded [" + identifiers.join(',') + ']');
    }
    return result;
}
