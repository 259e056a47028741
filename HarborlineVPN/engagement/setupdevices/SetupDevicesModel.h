#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class Networking;

// The model of the set-up page for other devices: it holds the shared
// back-end client and starts no request; the page's links are fixed.
// Its records are the device list's JSON form.
class SetupDevicesModel {
public:
    // One device of the list: its link, name and base64 icons.
    struct Device {
        QString urlString;      // "url"
        QString name;           // "title"
        QString imageDataDark;  // "dark_x2"
        QString imageDataLight; // "light_x2"

        // None when a key is missing or not a text.
        static std::optional<Device> fromJson(const QJsonObject& json);
        QJsonObject toJson() const;
        bool operator==(const Device&) const = default;
    };
    struct Devices {
        QList<Device> devices; // "setup_devices"

        // None when the list or any of its devices does not decode.
        static std::optional<Devices> fromJson(const QJsonObject& json);
        QJsonObject toJson() const;
    };

    explicit SetupDevicesModel(Networking& networking);
    Networking& networking() const { return m_networking; }

private:
    Networking& m_networking;
};
