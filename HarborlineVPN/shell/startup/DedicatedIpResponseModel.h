#pragma once

#include "JsonDecoder.h"

#include <QString>

// The dedicated-IP reply ("/user/dedicatedipdetail/v3"): every key required.
struct DedicatedIpResponseDetail {
    QString ip;
    QString host;
    QString countryISO;

    static DedicatedIpResponseDetail decode(JsonDecoder& decoder);
};

struct DedicatedIpResponseModel {
    DedicatedIpResponseDetail dedicatedIPDetail;

    static DedicatedIpResponseModel decode(JsonDecoder& decoder);
};
