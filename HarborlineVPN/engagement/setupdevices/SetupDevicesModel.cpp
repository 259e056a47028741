#include "SetupDevicesModel.h"

#include <QJsonArray>

namespace {
const char* const Keys[] = {"url", "title", "dark_x2", "light_x2"};
}

std::optional<SetupDevicesModel::Device> SetupDevicesModel::Device::fromJson(const QJsonObject& json) {
    for (const char* key : Keys) {
        if (!json.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    return Device{json.value(QLatin1String("url")).toString(), json.value(QLatin1String("title")).toString(),
                  json.value(QLatin1String("dark_x2")).toString(), json.value(QLatin1String("light_x2")).toString()};
}

QJsonObject SetupDevicesModel::Device::toJson() const {
    return QJsonObject{{QStringLiteral("url"), urlString},
                       {QStringLiteral("title"), name},
                       {QStringLiteral("dark_x2"), imageDataDark},
                       {QStringLiteral("light_x2"), imageDataLight}};
}

std::optional<SetupDevicesModel::Devices> SetupDevicesModel::Devices::fromJson(const QJsonObject& json) {
    const QJsonValue list = json.value(QLatin1String("setup_devices"));
    if (!list.isArray())
        return std::nullopt;
    Devices result;
    for (const QJsonValue& entry : list.toArray()) {
        const auto device = Device::fromJson(entry.toObject());
        if (!entry.isObject() || !device)
            return std::nullopt;
        result.devices.append(*device);
    }
    return result;
}

QJsonObject SetupDevicesModel::Devices::toJson() const {
    QJsonArray list;
    for (const Device& device : devices)
        list.append(device.toJson());
    return QJsonObject{{QStringLiteral("setup_devices"), list}};
}

SetupDevicesModel::SetupDevicesModel(Networking& networking) : m_networking(networking) {}
