#pragma once

#include <QDBusConnection>
#include <QString>

#include <optional>

// Well-known bus names: how a program is found on the session bus.
class DBusNames {
public:
    // The well-known name under which the program with `bundleIdentifier`
    // runs: the identifier's dot-separated elements, with every character
    // other than A-Z, a-z, 0-9 and '_' replaced by '_' and an element that
    // starts with a digit prefixed with '_' ("com.volix.mac.HarborlineVPN"
    // stays as it is). Empty when no valid name can be made (fewer than two
    // elements, an empty element, or longer than the bus allows).
    static QString fromBundleIdentifier(const QString& bundleIdentifier);

    // Whether `name` is a valid well-known (not unique) bus name.
    static bool isValidWellKnownName(const QString& name);

    // Whether some connection owns `name` now; none when the bus cannot be
    // asked.
    static std::optional<bool> hasOwner(const QDBusConnection& bus, const QString& name);

    // The unique name (":1.42") of the connection that owns `name` now;
    // empty when nobody owns it or the bus cannot be asked.
    static QString ownerOf(const QDBusConnection& bus, const QString& name);
};
