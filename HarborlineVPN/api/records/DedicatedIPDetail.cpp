#include "DedicatedIPDetail.h"

#include <QJsonArray>

DedicatedIPDetail DedicatedIPDetail::decode(JsonDecoder& decoder) {
    DedicatedIPDetail detail;
    detail.ip = decoder.string(QStringLiteral("ip"));
    detail.iso = decoder.string(QStringLiteral("iso"));
    detail.hosts = decoder.list<DedicatedIPHost>(QStringLiteral("hosts"));
    return detail;
}

QJsonObject DedicatedIPDetail::encode() const {
    QJsonArray encodedHosts;
    for (const DedicatedIPHost& host : hosts)
        encodedHosts.append(host.encode());
    return QJsonObject{
        {QStringLiteral("ip"), ip}, {QStringLiteral("iso"), iso}, {QStringLiteral("hosts"), encodedHosts}};
}
