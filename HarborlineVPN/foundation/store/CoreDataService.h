#pragma once

#include "ManagedObjectContext.h"
#include "StoreError.h"
#include "StoreSchema.h"

#include <QString>

#include <functional>
#include <memory>

// The application's data store: one SQLite file, "HarborlineVPN.sqlite", in
// the application's data folder, with the entities AppError and
// AppNotification, and one context through which the main thread reads and
// writes them.
//
// The store is opened on the first use of the context: the folder is made
// when missing, the file is checked and brought to the current schema. A file
// that cannot be opened, is damaged, or cannot be migrated (for example one
// written by a newer build) is moved aside ("<file>.unusable", with its
// journal) and an empty store is made in its place: everything in it mirrors
// remote data and comes back. Such a recovery, or a store that cannot be had
// at all, is reported once; without a store the context fails its fetches and
// changes and the application keeps running.
//
// Main thread only.
class CoreDataService {
public:
    // Receives every failure the store reports (the error-reporting hub in the
    // application).
    using ErrorReporter = std::function<void(const StoreError&)>;

    static constexpr const char* StoreFileName = "HarborlineVPN.sqlite";
    static constexpr const char* MovedAsideSuffix = ".unusable";

    // A store at `storePath`, opened on first use. `busyTimeoutMs` is how long
    // a statement waits for another connection's lock before it fails.
    explicit CoreDataService(QString storePath = defaultStorePath(),
                             ErrorReporter reporter = defaultReporter(), int busyTimeoutMs = 2000);
    ~CoreDataService();

    CoreDataService(const CoreDataService&) = delete;
    CoreDataService& operator=(const CoreDataService&) = delete;

    // The process's store, made on first use over defaultStorePath().
    static CoreDataService& shared();
    // Replaces the process's store (tests); null goes back to the default
    // one on the next use of shared().
    static void setShared(std::unique_ptr<CoreDataService> service);

    // The application's data folder: "$HARBORLINEVPN_HOME/data/<application
    // bundle identifier>" when that variable is set, else the same folder
    // below the user's XDG data folder.
    static QString defaultStoreFolder();
    static QString defaultStorePath();
    // Sends failures to the error-reporting hub.
    static ErrorReporter defaultReporter();

    QString storePath() const { return m_storePath; }

    // The main context; the first call opens the store.
    ManagedObjectContext& managedObjectContext();

    // Commits the context's changes. Without changes it does nothing. A
    // failure is reported and logged, never thrown; the changes stay in the
    // context for the next save.
    void saveContext();

private:
    void load();
    // The data folder 0700 and the files in it 0600.
    void restrictToOwner(const QString& folder) const;
    // Opens the file and prepares its schema; the problem when it cannot be
    // used.
    std::optional<StoreSchema::Problem> open();
    void close();
    bool moveAside(QString* failure);
    void report(int code, const QString& description);

    QString m_storePath;
    ErrorReporter m_reporter;
    int m_busyTimeoutMs;
    QString m_connectionName;
    std::unique_ptr<ManagedObjectContext> m_context;
};
