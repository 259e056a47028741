#include "KeelDataFetcherServer.h"

#include "KeelProtocolsJson.h"

#include <QJsonArray>

namespace {

int optionalInt(JsonDecoder& decoder, const QString& key, int fallback) {
    const std::optional<qint64> value = decoder.optionalInteger(key);
    if (!value)
        return fallback;
    if (*value < INT_MIN || *value > INT_MAX) {
        decoder.fail(key, QStringLiteral("out of range"));
        return fallback;
    }
    return static_cast<int>(*value);
}

template <typename T> QJsonArray encodeAll(const QList<T>& records) {
    QJsonArray values;
    for (const T& record : records)
        values.append(record.encode());
    return values;
}

} // namespace

KeelDataFetcherTypes::Server::Server(QString id, QString name, ServerType type, QString code,
                                     std::optional<QStringList> features)
    : id(std::move(id)), name(std::move(name)), type(type), code(std::move(code)),
      features(std::move(features)) {}

KeelDataFetcherTypes::Server KeelDataFetcherTypes::Server::decode(JsonDecoder& decoder) {
    Server server;
    server.id = decoder.string(QStringLiteral("id"));
    server.name = decoder.string(QStringLiteral("name"));
    const QString typeKey = QStringLiteral("type");
    const qint64 rawType = decoder.integer(typeKey);
    if (const auto type = serverTypeFromRawValue(rawType)) {
        server.type = *type;
    } else if (decoder.ok()) {
        decoder.fail(typeKey, QStringLiteral("unknown server type"));
    }
    server.code = decoder.optionalString(QStringLiteral("code")).value_or(QString());
    server.ip = decoder.optionalString(QStringLiteral("ip")).value_or(QString());
    server.host = decoder.optionalString(QStringLiteral("host")).value_or(QString());
    server.hosts = decoder.optionalList<DedicatedIPHost>(QStringLiteral("hosts"));
    if (auto rows = decoder.optionalList<Server>(QStringLiteral("servers"))) {
        QList<std::shared_ptr<Server>> shared;
        shared.reserve(rows->size());
        for (Server& row : *rows)
            shared.append(std::make_shared<Server>(std::move(row)));
        server.servers = std::move(shared);
    }
    server.features = decoder.optionalStringList(QStringLiteral("features"));
    server.protocols = KeelProtocolsJson::decode(decoder, QStringLiteral("protocols"));
    server.favorite = decoder.optionalBoolean(QStringLiteral("favorite")).value_or(false);
    server.latency = optionalInt(decoder, QStringLiteral("latency"), INT_MAX);
    server.priority = optionalInt(decoder, QStringLiteral("priority"), 0);
    server.p2p = decoder.optionalBoolean(QStringLiteral("p2p")).value_or(false);
    server.isQuantumResistant = decoder.optionalBoolean(QStringLiteral("isQuantumResistant")).value_or(false);
    server.dataCenters = decoder.optionalList<DataCenter>(QStringLiteral("dataCenters"));
    return server;
}

QJsonObject KeelDataFetcherTypes::Server::encode() const {
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("type"), static_cast<int>(type)},
                     {QStringLiteral("code"), code},
                     {QStringLiteral("ip"), ip},
                     {QStringLiteral("host"), host},
                     {QStringLiteral("favorite"), favorite},
                     {QStringLiteral("latency"), latency},
                     {QStringLiteral("priority"), priority},
                     {QStringLiteral("p2p"), p2p},
                     {QStringLiteral("isQuantumResistant"), isQuantumResistant}};
    if (hosts)
        json.insert(QStringLiteral("hosts"), encodeAll(*hosts));
    if (servers) {
        QJsonArray rows;
        // A null row cannot be encoded; the list keeps the others.
        for (const auto& row : *servers) {
            if (row)
                rows.append(row->encode());
        }
        json.insert(QStringLiteral("servers"), rows);
    }
    if (features)
        json.insert(QStringLiteral("features"), QJsonArray::fromStringList(*features));
    if (protocols)
        json.insert(QStringLiteral("protocols"), KeelProtocolsJson::encode(*protocols));
    if (dataCenters)
        json.insert(QStringLiteral("dataCenters"), encodeAll(*dataCenters));
    return json;
}

QVariant KeelDataFetcherTypes::Server::value(QStringView key) const {
    if (key == u"id")
        return id;
    if (key == u"name")
        return name;
    if (key == u"code")
        return code;
    if (key == u"ip")
        return ip;
    if (key == u"host")
        return host;
    if (key == u"type")
        return static_cast<int>(type);
    if (key == u"latency")
        return latency;
    if (key == u"priority")
        return priority;
    if (key == u"favorite")
        return favorite;
    if (key == u"p2p")
        return p2p;
    if (key == u"isQuantumResistant")
        return isQuantumResistant;
    return {};
}
