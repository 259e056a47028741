#pragma once

#include "JsonDecoder.h"
#include "KeelDataFetcherServer.h"
#include "KeelTypes.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

// The last connection attempt: how and from where it was started, the
// location, and what the SDK reported of the dial. The engine writes it at
// every dial; screens and analytics read it back.
//
// JSON keys equal the field names. The four enumerations are their case-name
// texts; `server` is a nested object; everything is required except
// `nasIdentifier` (the data centre), which is left out when absent.
struct LastConnection {
    KeelTypes::SelectedInterface selectedInterface = KeelTypes::SelectedInterface::Recommended;
    KeelTypes::ConnectVia connectVia = KeelTypes::ConnectVia::SmartConnect;
    KeelTypes::SelectedInterfaceScreen selectedInterfaceScreen = KeelTypes::SelectedInterfaceScreen::None;
    KeelTypes::ConnectionInitiatedBy connectionInitiatedBy = KeelTypes::ConnectionInitiatedBy::User;
    std::shared_ptr<KeelDataFetcherTypes::Server> server;
    std::optional<QString> nasIdentifier;
    bool dialedWithQRServer = false;
    bool isDialedWithOVPNObfuscatedServer = false;

    static LastConnection decode(JsonDecoder& decoder);
    QJsonObject encode() const;
};
