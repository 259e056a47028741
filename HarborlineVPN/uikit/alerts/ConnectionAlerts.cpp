#include "ConnectionAlerts.h"

#include "Alert.h"
#include "AlertLogging.h"
#include "ConnectAfterDisconnect.h"
#include "ConnectionAlertProperties.h"
#include "L10n.h"

#include <QLineEdit>
#include <QPointer>

namespace {

QVariantMap storedConnectionProperties(const AppPreferences& appPreferences) {
    return appPreferences.defaults()
        .dictionary(QString::fromLatin1(AppPreferences::MixpanelConnectedPropertiesKey))
        .value_or(QVariantMap());
}

// Adds `identifier` to the data centres the next dial leaves out. The list
// keeps each identifier once and no empty ones (also those an older version
// stored).
void excludeDataCentre(UserDefaults& defaults, const QString& identifier) {
    const QString key = QString::fromLatin1(AppPreferences::ExcludedIdentifiersForSwitchServerKey);
    QStringList identifiers;
    for (const QVariant& value : defaults.array(key).value_or(QVariantList())) {
        const QString stored = value.typeId() == QMetaType::QString ? value.toString() : QString();
        if (!stored.isEmpty() && !identifiers.contains(stored))
            identifiers.append(stored);
    }
    if (!identifier.isEmpty() && !identifiers.contains(identifier))
        identifiers.append(identifier);
    defaults.set(key, identifiers);
}

} // namespace

ConnectionAlerts::ConnectionAlerts(AlertEnvironment environment) : m_environment(std::move(environment)) {}

AlertDescription ConnectionAlerts::killSwitchUnableToConnect(QWidget* countdownView, Action stopCountdown,
                                                             AppPreferences appPreferences,
                                                             EventTracker eventTracker) const {
    AlertDescription alert;
    alert.title = L10n::text("alert.iks.UTC.title");
    alert.message = L10n::text("alert.iks.UTC.message");
    alert.buttons = {L10n::text("alert.iks.UTC.button.one"), L10n::text("alert.iks.UTC.button.two")};
    alert.setAccessory(countdownView);
    alert.answer = [environment = m_environment, stopCountdown = std::move(stopCountdown),
                    appPreferences = std::move(appPreferences), eventTracker](int response) {
        if (stopCountdown)
            stopCountdown();
        if (response == AlertDescription::FirstButton) {
            environment.engine()->reconnect();
        } else if (response == AlertDescription::SecondButton) {
            environment.disableFirewall();
            const std::optional<LastConnection> last = appPreferences.lastConnection();
            eventTracker.track(
                AnalyticsEvent::AppResumeInternetIks,
                QVariantMap{{QStringLiteral("selected_interface"),
                             last ? KeelTypes::rawValue(last->selectedInterface) : QString()}});
        }
    };
    return alert;
}

AlertDescription ConnectionAlerts::killSwitchCannotChange(QWidget* window) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.iks.cannot.change.title");
    alert.message = L10n::text("alert.iks.cannot.change.message");
    alert.window = window;
    return alert;
}

AlertDescription ConnectionAlerts::vpnCancel(std::shared_ptr<AlertEngine> engine,
                                             EventTracker eventTracker) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.vpn.cancel.title");
    alert.message = L10n::text("alert.vpn.cancel.message");
    alert.buttons = {L10n::text("alert.vpn.cancel.button.one"), L10n::text("alert.vpn.cancel.button.two")};
    alert.answer = [environment = m_environment, engine = std::move(engine), eventTracker](int response) {
        if (response != AlertDescription::FirstButton)
            return;
        environment.disableFirewall();
        (engine ? engine : environment.engine())->cancelVPN();
        environment.appManagerOrShared().lastVPNStateConnected = false;
        eventTracker.track(
            AnalyticsEvent::AppResumeInternetIks,
            QVariantMap{{QStringLiteral("selected_interface"), QStringLiteral("Connection Cancel Button")}});
    };
    return alert;
}

AlertDescription ConnectionAlerts::dedicatedIpDetails() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("connection.details.dedicated.ip.title");
    alert.message = L10n::text("connection.details.dedicated.ip.message");
    alert.buttons = {L10n::text("ok")};
    return alert;
}

AlertDescription ConnectionAlerts::dedicatedIpInUse(Action killSession) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text(QStringLiteral("The IP is already in use!"));
    alert.message =
        L10n::text(QStringLiteral("You can only connect to your dedicated IP on one device at a time. "
                                  "Click Kill Session to establish the connection on this device."));
    alert.buttons = {L10n::text(QStringLiteral("Kill Session")), L10n::text(QStringLiteral("No"))};
    alert.answer = [killSession = std::move(killSession)](int response) {
        if (response == AlertDescription::FirstButton && killSession)
            killSession();
    };
    return alert;
}

AlertDescription
ConnectionAlerts::dedicatedProtocolNotSupported(const PreservedPreferences& preservedPreferences,
                                                Action completion) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("alert.dedicated.protocol.not.supported.title");
    alert.message = L10n::format("alert.dedicated.protocol.not.supported.message %@",
                                 {preservedPreferences.selectedProtocol().dialName()});
    alert.buttons = {L10n::text("alert.dedicated.protocol.button.one"),
                     L10n::text("alert.dedicated.protocol.button.two")};
    alert.answer = [completion = std::move(completion)](int response) {
        if (response == AlertDescription::FirstButton && completion)
            completion();
    };
    return alert;
}

AlertDescription ConnectionAlerts::connectionOverConnection(KeelConnectRequest request) const {
    const QVariantMap properties =
        ConnectionAlertProperties::make(request.connectVia, request.selectedInterface, request.screen,
                                        request.server ? request.server->name : QString());
    const EventTracker eventTracker = m_environment.eventTracker();
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("coc.alert.title");
    alert.message = L10n::text("coc.alert.message");
    alert.buttons = {L10n::text("coc.alert.button.one"), L10n::text("coc.alert.button.two")};
    alert.shown = [eventTracker, properties] {
        eventTracker.track(AnalyticsEvent::AppViewConnectionOverConnectionPopup, properties);
    };
    alert.answer = [environment = m_environment, eventTracker, properties,
                    request = std::move(request)](int response) {
        if (response != AlertDescription::FirstButton)
            return;
        eventTracker.track(AnalyticsEvent::AppAcceptConnectionOverConnectionPopup, properties);
        const bool connectAgain =
            request.server && request.server->type != KeelDataFetcherTypes::ServerType::DedicatedIp;
        const std::shared_ptr<AlertEngine> engine = environment.engine();
        const int status = engine->vpnStatus();
        const bool stopping = status == AlertEngine::StatusConnecting ||
                              status == AlertEngine::StatusConnected ||
                              status == AlertEngine::StatusDisconnecting;
        // Watch for the tunnel going down before asking for it.
        if (stopping && connectAgain)
            ConnectAfterDisconnect::start(engine, request, environment.centerOrDefault(),
                                          environment.clockOrDefault());
        if (status == AlertEngine::StatusConnecting) {
            engine->cancelVPN();
            environment.appManagerOrShared().lastVPNStateConnected = false;
        } else if (status == AlertEngine::StatusConnected) {
            engine->disconnectVPN();
            environment.appManagerOrShared().lastVPNStateConnected = false;
        }
        if (!stopping && connectAgain)
            engine->connect(request);
    };
    return alert;
}

AlertDescription ConnectionAlerts::trackedAlert(KeelTypes::ConnectVia connectVia,
                                                KeelTypes::SelectedInterface selectedInterface,
                                                KeelTypes::SelectedInterfaceScreen screen,
                                                const QString& locationName) const {
    const QVariantMap properties =
        ConnectionAlertProperties::make(connectVia, selectedInterface, screen, locationName);
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("coc.same.location.alert.title");
    alert.message = L10n::text("coc.same.location.alert.message");
    alert.shown = [eventTracker = m_environment.eventTracker(), properties] {
        eventTracker.track(AnalyticsEvent::AppViewAlreadyConnectedPopup, properties);
    };
    return alert;
}

AlertDescription ConnectionAlerts::switchServer(AppPreferences appPreferences, EventTracker eventTracker,
                                                std::shared_ptr<AlertPresenting> presenter) const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("switch.server.alert.title");
    alert.message = L10n::text("switch.server.alert.message");
    alert.buttons = {L10n::text("switch.server.alert.button.one"),
                     L10n::text("switch.server.alert.button.two")};
    alert.shown = [appPreferences, eventTracker] {
        eventTracker.track(AnalyticsEvent::AppViewSwitchServerPopup,
                           storedConnectionProperties(appPreferences));
    };
    alert.answer = [environment = m_environment, appPreferences, eventTracker,
                    presenter = std::move(presenter)](int response) {
        const QVariantMap properties = storedConnectionProperties(appPreferences);
        if (response != AlertDescription::FirstButton) {
            eventTracker.track(AnalyticsEvent::AppCancelSwitchServerPopup, properties);
            return;
        }
        eventTracker.track(AnalyticsEvent::AppAcceptSwitchServerPopup, properties);
        const std::optional<LastConnection> last = appPreferences.lastConnection();
        if (!last)
            return;
        if (!last->nasIdentifier)
            eventTracker.track(AnalyticsEvent::AppEmptyNasIdentifier, properties);
        const QString inUse = last->nasIdentifier.value_or(QString());
        const std::shared_ptr<AlertEngine> engine = environment.engine();
        // Asked before anything changes: the dial would take the tunnel down
        // first and then find no server, and an excluded data centre would
        // stay out of every later dial of the location.
        if (!last->server || !engine->offersAnotherServer(*last->server, inUse)) {
            qCInfo(lcAlerts) << "no other server to switch to: the connection stays";
            Alert(presenter, environment).show(ConnectionAlerts(environment).noOtherServer());
            return;
        }
        excludeDataCentre(appPreferences.defaults(), inUse);

        KeelConnectRequest request;
        request.server = last->server;
        request.connectVia = last->connectVia;
        request.screen = last->selectedInterfaceScreen;
        request.initiatedBy = KeelTypes::ConnectionInitiatedBy::User;
        request.selectedInterface = KeelTypes::SelectedInterface::SwitchServer;
        // The tunnel to this very location is replaced by one over another
        // data centre.
        request.checkRunningConnection = false;
        engine->connect(std::move(request));
    };
    return alert;
}

AlertDescription ConnectionAlerts::noOtherServer() const {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("switch.server.none.alert.title");
    alert.message = L10n::text("switch.server.none.alert.message");
    return alert;
}

AlertDescription ConnectionAlerts::requestLocation(const QString& searchText, const QString& filter,
                                                   Action completion) const {
    auto* comments = new QLineEdit;
    comments->setObjectName(QStringLiteral("requestLocationComments"));
    comments->setFixedSize(275, 50);
    comments->setPlaceholderText(L10n::text("request.location.alert.comment.field.placeholder"));
    comments->setFrame(true);
    comments->setAutoFillBackground(true);

    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = L10n::text("request.location.alert.title");
    alert.buttons = {L10n::text("request.location.alert.button.one"),
                     L10n::text("request.location.alert.button.two")};
    alert.setAccessory(comments);
    alert.answer = [eventTracker = m_environment.eventTracker(), searchText, filter,
                    field = QPointer<QLineEdit>(comments), completion = std::move(completion)](int response) {
        if (response == AlertDescription::FirstButton) {
            eventTracker.track(AnalyticsEvent::AppSubmitRequestLocationComments,
                               QVariantMap{
                                   {QStringLiteral("search_bar_content"), searchText},
                                   {QStringLiteral("search_filter"), filter},
                                   {QStringLiteral("comments"), field ? field->text() : QString()},
                               });
        }
        if (completion)
            completion();
    };
    return alert;
}
