#include "DashboardReducer.h"

#include <L10n.h>
#include <ServerValueTransformers.h>
#include <VpnStateValueTransformers.h>

#include <QVariant>

namespace {

QString requestedName(const DashboardReducer::ServerPtr& server) {
    if (!server)
        return {};
    const QVariant name = ServerValueTransformers::serverName(QVariant::fromValue(server));
    return name.isValid() ? name.toString() : QString();
}

void hideProtocol(DashboardViewState& view) {
    view.protocolVisible = false;
    view.clockVisible = false;
}

// The button's connecting intro plays once per connection attempt.
bool takeConnectingIntro(DashboardViewState& view, const std::optional<QString>& connectionId) {
    if (view.connectingIntroForId == connectionId)
        return false;
    view.connectingIntroForId = connectionId;
    return true;
}

} // namespace

void DashboardReducer::disconnectedLook(DashboardViewState& view, const Inputs& inputs) {
    view.shownState = KeelConnectionState::Disconnected;
    view.titleKey = QStringLiteral("vpn.disconnected.title");
    view.subtitle = L10n::text("vpn.disconnected.subtitle");
    view.infoCardVisible = false;
    view.bottomVisible = false;
    view.tabbarVisible = true;
    view.infoArrowEnabled = false;
    view.connectViewVisible = false;
    view.locationName = recommendedName(inputs.recommendedServer);
    view.locationCode = inputs.recommendedServer ? inputs.recommendedServer->code : QString();
    view.buttonStatusKey = QStringLiteral("vpn.disconnected");
    view.buttonState = KeelConnectionState::Disconnected;
}

void DashboardReducer::buttonLook(DashboardViewState& view, KeelConnectionState state) {
    view.buttonState = state;
    switch (state) {
    case KeelConnectionState::Connected:
        view.buttonStatusKey = QStringLiteral("vpn.connected");
        view.buttonIntro = QStringLiteral("connected_start");
        view.buttonLoop = QStringLiteral("connected_loop");
        break;
    case KeelConnectionState::Connecting:
        view.buttonStatusKey = QStringLiteral("vpn.connecting");
        view.buttonIntro = QStringLiteral("connecting_start");
        view.buttonLoop = QStringLiteral("connecting_loop");
        break;
    default:
        view.buttonStatusKey = QStringLiteral("vpn.disconnected");
        view.buttonIntro = QStringLiteral("disconnected");
        view.buttonLoop = QStringLiteral("disconnected_loop");
        break;
    }
}

bool DashboardReducer::connectingButton(DashboardViewState& view, const std::optional<QString>& connectionId) {
    view.buttonState = KeelConnectionState::Connecting;
    view.buttonStatusKey = QStringLiteral("vpn.connecting");
    if (!takeConnectingIntro(view, connectionId))
        return false;
    buttonLook(view, KeelConnectionState::Connecting);
    return true;
}

DashboardReducer::Step DashboardReducer::reduce(const DashboardViewState& previous, const KeelConnectionInfo& info,
                                                const Inputs& inputs) {
    Step step{previous, {}};
    DashboardViewState& view = step.view;
    DashboardEffects& effects = step.effects;
    switch (info.state) {
    case KeelConnectionState::Connected: {
        effects.clock = DashboardEffects::ClockAction::Start;
        effects.error = DashboardEffects::ErrorAction::Clear;
        effects.hideBar = true;
        effects.openDetail = !inputs.detailAlreadyShown;
        effects.loadLocation = inputs.locationLoadedForId != inputs.ongoingConnectionId;
        effects.markConnected = true;
        effects.playButton = true;
        effects.restartWaves = true;
        const QString dialName = info.dialedProtocol.value_or(info.selectedProtocol.value_or(QString()));
        view.shownState = KeelConnectionState::Connected;
        view.protocolVisible = true;
        view.protocolName = protocolName(dialName);
        view.p2pStatus = inputs.lastConnectionP2P ? QStringLiteral("Yes") : QStringLiteral("No");
        view.clockVisible = true;
        view.titleKey = QStringLiteral("vpn.connected.title");
        view.subtitle.clear();
        view.infoCardVisible = true;
        view.bottomVisible = true;
        view.tabbarVisible = false;
        view.infoArrowEnabled = true;
        view.connectViewVisible = true;
        buttonLook(view, KeelConnectionState::Connected);
        break;
    }
    case KeelConnectionState::Connecting: {
        if (!inputs.clockRunning) {
            effects.hideBar = true;
            effects.error = DashboardEffects::ErrorAction::Clear;
        }
        view.shownState = KeelConnectionState::Connecting;
        hideProtocol(view);
        view.titleKey = QStringLiteral("vpn.connecting.title");
        view.subtitle = requestedName(inputs.requestedServer);
        view.infoCardVisible = false;
        view.bottomVisible = true;
        view.tabbarVisible = false;
        view.infoArrowEnabled = false;
        view.connectViewVisible = false;
        if (inputs.requestedServer) {
            view.locationName = view.subtitle;
            view.locationCode = inputs.requestedServer->code;
        }
        if (connectingButton(view, info.connectionId)) {
            effects.playButton = true;
            effects.restartWaves = true;
        }
        break;
    }
    case KeelConnectionState::Redialing:
        effects.error = DashboardEffects::ErrorAction::Take;
        hideProtocol(view);
        view.buttonState = info.state;
        break;
    case KeelConnectionState::Disconnected:
        effects.clock = DashboardEffects::ClockAction::Stop;
        effects.error = DashboardEffects::ErrorAction::Clear;
        effects.hideBar = true;
        effects.dismissPresented = true;
        effects.resetDetailShown = true;
        effects.playButton = true;
        effects.restartWaves = true;
        hideProtocol(view);
        disconnectedLook(view, inputs);
        buttonLook(view, KeelConnectionState::Disconnected);
        break;
    case KeelConnectionState::UnableToConnect:
        effects.clock = DashboardEffects::ClockAction::Stop;
        effects.error = DashboardEffects::ErrorAction::Take;
        effects.resetDetailShown = true;
        effects.dismissPresented = true;
        effects.checkKillSwitch = true;
        effects.raiseFailureBar = info.error.has_value() && info.error->code != 5028;
        effects.playButton = true;
        effects.restartWaves = true;
        hideProtocol(view);
        disconnectedLook(view, inputs);
        buttonLook(view, KeelConnectionState::Disconnected);
        break;
    case KeelConnectionState::Disconnecting:
        view.buttonState = info.state;
        break;
    case KeelConnectionState::UnableToBrowse:
        break;
    }
    return step;
}

DashboardReducer::Step DashboardReducer::appear(const DashboardViewState& previous, int vpnStatus,
                                                const Inputs& inputs) {
    Step step{previous, {}};
    if (vpnStatus == 2 || vpnStatus == 3)
        return step;
    disconnectedLook(step.view, inputs);
    step.effects.resetDetailShown = true;
    return step;
}

DashboardReducer::Step DashboardReducer::buttonSync(const DashboardViewState& previous, int vpnStatus,
                                                    const std::optional<QString>& connectionId) {
    Step step{previous, {}};
    DashboardViewState& view = step.view;
    switch (vpnStatus) {
    case 3:
        buttonLook(view, KeelConnectionState::Connected);
        step.effects.playButton = true;
        break;
    case 2:
        step.effects.playButton = connectingButton(view, connectionId);
        break;
    default:
        buttonLook(view, KeelConnectionState::Disconnected);
        step.effects.playButton = true;
        break;
    }
    return step;
}

QString DashboardReducer::protocolName(const QString& dialName) {
    static const char* const rules[][2] = {
        {"IKE", "IKEv2"}, {"IPS", "IPSec"}, {"TCP", "TCP"}, {"UDP", "UDP"}};
    for (const auto& rule : rules) {
        if (dialName.contains(QLatin1String(rule[0])))
            return QString::fromLatin1(rule[1]);
    }
    return dialName;
}

QString DashboardReducer::recommendedName(const ServerPtr& server) {
    if (!server)
        return {};
    if (server->type == KeelDataFetcherTypes::ServerType::Country)
        return server->name;
    return server->name + QStringLiteral(", ") + server->code;
}

QString DashboardReducer::buttonTitle(const DashboardViewState& view) {
    return VpnStateValueTransformers::buttonTitle(int(view.buttonState)).toString();
}

QString DashboardReducer::locationLineName(const DashboardViewState& view) {
    return view.locationName.isEmpty() ? locationLineHint() : view.locationName;
}

QString DashboardReducer::locationLineHint() {
    return L10n::text("dashboard.location.choose");
}

QString DashboardReducer::clockText(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
