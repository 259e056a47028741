#include "LastConnection.h"

namespace {

template <typename E> E enumeration(JsonDecoder& decoder, const QString& key) {
    const QString text = decoder.string(key);
    const std::optional<E> value = KeelTypes::fromRawValue<E>(text);
    if (!value) {
        if (decoder.ok())
            decoder.fail(key, QStringLiteral("unknown case name"));
        return E{};
    }
    return *value;
}

} // namespace

LastConnection LastConnection::decode(JsonDecoder& decoder) {
    LastConnection connection;
    connection.selectedInterface =
        enumeration<KeelTypes::SelectedInterface>(decoder, QStringLiteral("selectedInterface"));
    connection.connectVia = enumeration<KeelTypes::ConnectVia>(decoder, QStringLiteral("connectVia"));
    connection.selectedInterfaceScreen =
        enumeration<KeelTypes::SelectedInterfaceScreen>(decoder, QStringLiteral("selectedInterfaceScreen"));
    connection.connectionInitiatedBy =
        enumeration<KeelTypes::ConnectionInitiatedBy>(decoder, QStringLiteral("connectionInitiatedBy"));
    connection.server = std::make_shared<KeelDataFetcherTypes::Server>(
        decoder.record<KeelDataFetcherTypes::Server>(QStringLiteral("server")));
    connection.nasIdentifier = decoder.optionalString(QStringLiteral("nasIdentifier"));
    connection.dialedWithQRServer = decoder.boolean(QStringLiteral("dialedWithQRServer"));
    connection.isDialedWithOVPNObfuscatedServer =
        decoder.boolean(QStringLiteral("isDialedWithOVPNObfuscatedServer"));
    return connection;
}

QJsonObject LastConnection::encode() const {
    QJsonObject json{
        {QStringLiteral("selectedInterface"), KeelTypes::rawValue(selectedInterface)},
        {QStringLiteral("connectVia"), KeelTypes::rawValue(connectVia)},
        {QStringLiteral("selectedInterfaceScreen"), KeelTypes::rawValue(selectedInterfaceScreen)},
        {QStringLiteral("connectionInitiatedBy"), KeelTypes::rawValue(connectionInitiatedBy)},
        {QStringLiteral("server"), server ? QJsonValue(server->encode()) : QJsonValue()},
        {QStringLiteral("dialedWithQRServer"), dialedWithQRServer},
        {QStringLiteral("isDialedWithOVPNObfuscatedServer"), isDialedWithOVPNObfuscatedServer},
    };
    if (nasIdentifier)
        json.insert(QStringLiteral("nasIdentifier"), *nasIdentifier);
    return json;
}
