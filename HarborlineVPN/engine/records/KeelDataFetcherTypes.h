#pragma once

#include <QString>

#include <optional>

// Types of the server data (country, city and server lists). The engine's
// `KeelDataFetcher` derives from this, so callers write
// `KeelDataFetcher::Server`. The records are defined in
// KeelDataFetcherServer.h and KeelDataFetcherDataCenter.h.
struct KeelDataFetcherTypes {
    // The kind of a location row; its integer value is the stored form.
    enum class ServerType { Country = 0, City = 1, FastestServer = 2, DedicatedIp = 3, Shortcut = 4 };

    class Server;
    class DataCenter;

    // Posted after the recents list has been stored, with the stored list
    // (a QList<std::shared_ptr<Server>>) as object.
    static constexpr const char* RecentsUpdatedNotification = "RecentsUpdated";

    // 0 to 4; any other integer gives none.
    static std::optional<ServerType> serverTypeFromRawValue(qint64 rawValue);
};
