#pragma once

#include "JsonDecoder.h"

#include <QString>
#include <QStringList>

// The dedicated-IP reply ("/user/dedicatedipdetail/v3"): every key required.
struct DedicatedIpResponseDetail {
    QString ip;
    QString host;
    QString countryISO;

    static QStringList codingKeys() {
        return {QStringLiteral("ip"), QStringLiteral("host"), QStringLiteral("country_iso")};
    }
    static DedicatedIpResponseDetail decode(JsonDecoder& decoder);
};

struct DedicatedIpResponseModel {
    DedicatedIpResponseDetail dedicatedIPDetail;

    static QStringList codingKeys() { return {QStringLiteral("dedicated_ip_detail")}; }

    static DedicatedIpResponseModel decode(JsonDecoder& decoder);
};
