#pragma once

#include <Clock.h>
#include <UserDefaults.h>

#include <QString>
#include <QtGlobal>

#include <optional>

// The id of the connection in progress, under "AppPreference.onGoingConnectionId":
// the current time as seconds since 2001-01-01 00:00 UTC with six decimals
// ("787968000.000000"). Each new id is greater than the stored one (one
// microsecond more when the clock has not moved on), so two dials never
// share an id.
class ConnectionIdGenerator {
public:
    ConnectionIdGenerator(UserDefaults& defaults, Clock& clock);

    // Stores a new id and returns it.
    QString storeNew() const;

    static QString format(qint64 microseconds);
    // Microseconds of an id in this format; none for other text.
    static std::optional<qint64> parse(const QString& id);

private:
    UserDefaults& defaults_;
    Clock& clock_;
};
