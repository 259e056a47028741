#include "DedicatedIpResponseModel.h"

DedicatedIpResponseDetail DedicatedIpResponseDetail::decode(JsonDecoder& decoder) {
    DedicatedIpResponseDetail detail;
    detail.ip = decoder.string(QStringLiteral("ip"));
    detail.host = decoder.string(QStringLiteral("host"));
    detail.countryISO = decoder.string(QStringLiteral("country_iso"));
    return detail;
}

DedicatedIpResponseModel DedicatedIpResponseModel::decode(JsonDecoder& decoder) {
    DedicatedIpResponseModel reply;
    reply.dedicatedIPDetail = decoder.record<DedicatedIpResponseDetail>(QStringLiteral("dedicated_ip_detail"));
    return reply;
}
