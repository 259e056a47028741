#pragma once

#include <QList>
#include <QString>

#include <optional>

// Who started a connection, from which list, screen and way. They travel with
// a connect request into the stored last connection and into analytics, as
// their case names. The engine's `Keel` derives from this, so callers write
// `Keel::ConnectVia`.
struct KeelTypes {
    enum class ConnectVia { SmartConnect, Country, City, DedicatedIp, Shortcut };

    enum class SelectedInterface {
        Recent,
        Favorite,
        SmartConnect,
        Search,
        Recommended,
        List,
        DedicatedIp,
        SwitchServer,
        Deeplink,
        Popup,
        Button,
        Support,
    };

    enum class SelectedInterfaceScreen { Topbar, Dashboard, Location, ConnectionProtocol, Support, None };

    enum class ConnectionInitiatedBy { AutoReconnect, AutoConnectOnLaunch, User };

    // The case name, which is the raw text.
    static QString rawValue(ConnectVia value);
    static QString rawValue(SelectedInterface value);
    static QString rawValue(SelectedInterfaceScreen value);
    static QString rawValue(ConnectionInitiatedBy value);

    // Every case of E in declaration order.
    template <typename E> static const QList<E>& allCases();

    // The case whose raw text equals `text` exactly; none for any other text.
    template <typename E> static std::optional<E> fromRawValue(const QString& text) {
        for (E value : allCases<E>()) {
            if (rawValue(value) == text)
                return value;
        }
        return std::nullopt;
    }
};

template <> const QList<KeelTypes::ConnectVia>& KeelTypes::allCases<KeelTypes::ConnectVia>();
template <> const QList<KeelTypes::SelectedInterface>& KeelTypes::allCases<KeelTypes::SelectedInterface>();
template <>
const QList<KeelTypes::SelectedInterfaceScreen>& KeelTypes::allCases<KeelTypes::SelectedInterfaceScreen>();
template <>
const QList<KeelTypes::ConnectionInitiatedBy>& KeelTypes::allCases<KeelTypes::ConnectionInitiatedBy>();
