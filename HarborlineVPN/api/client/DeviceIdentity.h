#pragma once

#include <QString>
#include <QStringList>

// What the back end learns about the machine: an id and the hardware model.
//
// The id is derived from the systemd machine id, never the raw id: an HMAC
// of this application's own 128-bit id keyed with the machine id, written as
// an upper-case UUID. It is stable for the machine and the application, and
// another program cannot match it with the machine id it sees.
class DeviceIdentity {
public:
    // Files tried in order for the machine id, and the DMI product-name file.
    explicit DeviceIdentity(QStringList machineIdPaths = {QStringLiteral("/etc/machine-id"),
                                                          QStringLiteral("/var/lib/dbus/machine-id")},
                            QString productNamePath = QStringLiteral("/sys/class/dmi/id/product_name"));

    // The application-specific device id; empty when no machine id is
    // readable (logged).
    QString deviceId() const;
    // The DMI product name, trimmed; empty when unreadable or not UTF-8.
    QString deviceModel() const;

    // The id for a machine id of 32 hexadecimal digits; empty for any other
    // text.
    static QString applicationSpecificId(const QString& machineId);

private:
    QStringList m_machineIdPaths;
    QString m_productNamePath;
};
