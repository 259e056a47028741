#include "PortForwardingResponseModel.h"

PortForwardingResponseModel PortForwardingResponseModel::decode(JsonDecoder& decoder) {
    PortForwardingResponseModel model;
    model.allOpened = decoder.boolean(QStringLiteral("open_all_ports"));
    model.allBlocked = decoder.boolean(QStringLiteral("block_all_ports"));
    model.blockAllExcept = decoder.boolean(QStringLiteral("block_all_ports_except"));
    model.enabledPorts = decoder.string(QStringLiteral("ports"));
    const QString status = decoder.string(QStringLiteral("status"));
    model.expiryDate = decoder.string(QStringLiteral("expiry_date"));
    if (!decoder.ok())
        return model;
    const std::optional<Status> known = statusFromRawValue(status);
    if (!known)
        decoder.fail(QStringLiteral("status"), QStringLiteral("unknown status"));
    else
        model.status = *known;
    return model;
}

QStringList PortForwardingResponseModel::codingKeys() {
    return {QStringLiteral("open_all_ports"), QStringLiteral("block_all_ports"),
            QStringLiteral("block_all_ports_except"), QStringLiteral("ports"),
            QStringLiteral("status"), QStringLiteral("expiry_date")};
}

std::optional<PortForwardingResponseModel::Status> PortForwardingResponseModel::statusFromRawValue(const QString& text) {
    if (text == QLatin1String("active"))
        return Status::Active;
    if (text == QLatin1String("disabled"))
        return Status::Disabled;
    if (text == QLatin1String("expired"))
        return Status::Expired;
    return std::nullopt;
}
