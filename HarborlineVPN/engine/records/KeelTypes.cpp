#include "KeelTypes.h"

QString KeelTypes::rawValue(ConnectVia value) {
    switch (value) {
    case ConnectVia::SmartConnect:
        return QStringLiteral("SmartConnect");
    case ConnectVia::Country:
        return QStringLiteral("Country");
    case ConnectVia::City:
        return QStringLiteral("City");
    case ConnectVia::DedicatedIp:
        return QStringLiteral("DedicatedIp");
    case ConnectVia::Shortcut:
        return QStringLiteral("Shortcut");
    }
    return {};
}

QString KeelTypes::rawValue(SelectedInterface value) {
    switch (value) {
    case SelectedInterface::Recent:
        return QStringLiteral("Recent");
    case SelectedInterface::Favorite:
        return QStringLiteral("Favorite");
    case SelectedInterface::SmartConnect:
        return QStringLiteral("SmartConnect");
    case SelectedInterface::Search:
        return QStringLiteral("Search");
    case SelectedInterface::Recommended:
        return QStringLiteral("Recommended");
    case SelectedInterface::List:
        return QStringLiteral("List");
    case SelectedInterface::DedicatedIp:
        return QStringLiteral("DedicatedIp");
    case SelectedInterface::SwitchServer:
        return QStringLiteral("SwitchServer");
    case SelectedInterface::Deeplink:
        return QStringLiteral("Deeplink");
    case SelectedInterface::Popup:
        return QStringLiteral("Popup");
    case SelectedInterface::Button:
        return QStringLiteral("Button");
    case SelectedInterface::Support:
        return QStringLiteral("Support");
    }
    return {};
}

QString KeelTypes::rawValue(SelectedInterfaceScreen value) {
    switch (value) {
    case SelectedInterfaceScreen::Topbar:
        return QStringLiteral("Topbar");
    case SelectedInterfaceScreen::Dashboard:
        return QStringLiteral("Dashboard");
    case SelectedInterfaceScreen::Location:
        return QStringLiteral("Location");
    case SelectedInterfaceScreen::ConnectionProtocol:
        return QStringLiteral("ConnectionProtocol");
    case SelectedInterfaceScreen::Support:
        return QStringLiteral("Support");
    case SelectedInterfaceScreen::None:
        return QStringLiteral("None");
    }
    return {};
}

QString KeelTypes::rawValue(ConnectionInitiatedBy value) {
    switch (value) {
    case ConnectionInitiatedBy::AutoReconnect:
        return QStringLiteral("AutoReconnect");
    case ConnectionInitiatedBy::AutoConnectOnLaunch:
        return QStringLiteral("AutoConnectOnLaunch");
    case ConnectionInitiatedBy::User:
        return QStringLiteral("User");
    }
    return {};
}

template <> const QList<KeelTypes::ConnectVia>& KeelTypes::allCases<KeelTypes::ConnectVia>() {
    static const QList<ConnectVia> cases{ConnectVia::SmartConnect, ConnectVia::Country, ConnectVia::City,
                                         ConnectVia::DedicatedIp, ConnectVia::Shortcut};
    return cases;
}

template <> const QList<KeelTypes::SelectedInterface>& KeelTypes::allCases<KeelTypes::SelectedInterface>() {
    static const QList<SelectedInterface> cases{
        SelectedInterface::Recent,      SelectedInterface::Favorite,     SelectedInterface::SmartConnect,
        SelectedInterface::Search,      SelectedInterface::Recommended,  SelectedInterface::List,
        SelectedInterface::DedicatedIp, SelectedInterface::SwitchServer, SelectedInterface::Deeplink,
        SelectedInterface::Popup,       SelectedInterface::Button,       SelectedInterface::Support,
    };
    return cases;
}

template <>
const QList<KeelTypes::SelectedInterfaceScreen>& KeelTypes::allCases<KeelTypes::SelectedInterfaceScreen>() {
    static const QList<SelectedInterfaceScreen> cases{
        SelectedInterfaceScreen::Topbar,   SelectedInterfaceScreen::Dashboard,
        SelectedInterfaceScreen::Location, SelectedInterfaceScreen::ConnectionProtocol,
        SelectedInterfaceScreen::Support,  SelectedInterfaceScreen::None,
    };
    return cases;
}

template <>
const QList<KeelTypes::ConnectionInitiatedBy>& KeelTypes::allCases<KeelTypes::ConnectionInitiatedBy>() {
    static const QList<ConnectionInitiatedBy> cases{ConnectionInitiatedBy::AutoReconnect,
                                                    ConnectionInitiatedBy::AutoConnectOnLaunch,
                                                    ConnectionInitiatedBy::User};
    return cases;
}
