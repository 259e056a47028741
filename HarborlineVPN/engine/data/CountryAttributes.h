#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// What the application's countries file says of each country: its rank in
// the lists, whether it allows peer-to-peer traffic and whether it offers
// quantum-resistant servers. The file is a JSON array:
//
//   [{"code": "US", "priority": 100, "p2p": true, "quantum_resistant": true}, ...]
//
// "code" is required; the other keys are optional (0, false, false). The
// file decodes whole or not at all. Codes compare without regard to case.
class CountryAttributes {
public:
    struct Entry {
        int priority = 0;
        bool p2p = false;
        bool quantumResistant = false;
        bool operator==(const Entry&) const = default;
    };

    CountryAttributes() = default;

    // None (with `error` set) when the text is not such an array.
    static std::optional<CountryAttributes> parse(const QByteArray& json, QString* error = nullptr);
    // The file built into the application, read once. An unreadable file is
    // logged and gives every country the defaults.
    static const CountryAttributes& builtIn();

    // The country's entry; the defaults for a country the file does not name.
    Entry entry(const QString& code) const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    QHash<QString, Entry> entries_; // by upper-case code
};
