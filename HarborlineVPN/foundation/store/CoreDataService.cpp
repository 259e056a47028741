#include "CoreDataService.h"

#include "StoreLog.h"
#include "StoreSchema.h"

#include "BundleInfo.h"
#include "ErrorSender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>

#include <atomic>
#include <mutex>

namespace {

std::mutex sharedMutex;
std::unique_ptr<CoreDataService> sharedInstance;
bool sharedCleanupRegistered = false;

// The store's connection goes before Qt SQL's own globals do.
void dropShared() {
    std::lock_guard lock(sharedMutex);
    sharedInstance.reset();
}

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("hv.store.%1").arg(++counter);
}

// The files SQLite keeps beside a store.
const QStringList& companionSuffixes() {
    static const QStringList suffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                         QStringLiteral("-shm")};
    return suffixes;
}

} // namespace

CoreDataService::CoreDataService(QString storePath, ErrorReporter reporter, int busyTimeoutMs)
    : m_storePath(std::move(storePath)), m_reporter(std::move(reporter)), m_busyTimeoutMs(busyTimeoutMs),
      m_connectionName(nextConnectionName()) {}

CoreDataService::~CoreDataService() {
    m_context.reset();
    close();
}

CoreDataService& CoreDataService::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedInstance) {
        sharedInstance = std::make_unique<CoreDataService>();
    }
    if (!sharedCleanupRegistered && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(dropShared);
        sharedCleanupRegistered = true;
    }
    return *sharedInstance;
}

void CoreDataService::setShared(std::unique_ptr<CoreDataService> service) {
    std::unique_ptr<CoreDataService> previous;
    {
        std::lock_guard lock(sharedMutex);
        previous = std::exchange(sharedInstance, std::move(service));
    }
}

QString CoreDataService::defaultStoreFolder() {
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    QString base;
    if (!home.isEmpty()) {
        base = QDir(home).filePath(QStringLiteral("data"));
    } else {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty()) {
            base = QDir::home().filePath(QStringLiteral(".local/share"));
        }
    }
    QString identifier =
        BundleInfo::main().value(QString::fromLatin1(BundleInfo::ApplicationBundleIdentifierKey));
    if (identifier.isEmpty() || identifier.contains(QLatin1Char('/')) ||
        identifier.startsWith(QLatin1Char('.'))) {
        identifier = QStringLiteral("HarborlineVPN");
    }
    return QDir(base).filePath(identifier);
}

QString CoreDataService::defaultStorePath() {
    return QDir(defaultStoreFolder()).filePath(QString::fromLatin1(StoreFileName));
}

ManagedObjectContext& CoreDataService::managedObjectContext() {
    if (!m_context) {
        load();
    }
    return *m_context;
}

void CoreDataService::saveContext() {
    if (auto failure = managedObjectContext().save()) {
        report(failure->code, QStringLiteral("Error in saving managed object: ") + failure->description);
    }
}

void CoreDataService::load() {
    const QString folder = QFileInfo(m_storePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        report(StoreError::StoreUnavailable,
               QStringLiteral("Error in adding persistance store: cannot create the folder %1").arg(folder));
        m_context = std::make_unique<ManagedObjectContext>();
        return;
    }
    restrictToOwner(folder);

    bool ready = false;
    std::optional<StoreSchema::Problem> problem = open();
    if (!problem) {
        ready = true;
    } else if (!problem->unusable) {
        report(StoreError::StoreUnavailable,
               QStringLiteral("Error in adding persistance store: ") + problem->reason);
    } else {
        close();
        QString moveFailure;
        if (!moveAside(&moveFailure)) {
            report(StoreError::StoreUnavailable,
                   QStringLiteral("Error in adding persistance store: %1; it could "
                                  "not be moved aside: %2")
                       .arg(problem->reason, moveFailure));
        } else if (auto again = open()) {
            report(StoreError::StoreUnavailable,
                   QStringLiteral("Error in adding persistance store: %1; a new store failed too: %2")
                       .arg(problem->reason, again->reason));
        } else {
            ready = true;
            report(StoreError::StoreRecreated,
                   QStringLiteral("The store was unusable (%1); it was moved aside to %2 and made anew")
                       .arg(problem->reason, m_storePath + QLatin1String(MovedAsideSuffix)));
        }
    }
    if (!ready) {
        close();
        m_context = std::make_unique<ManagedObjectContext>();
        return;
    }
    qCDebug(lcStore) << "Store open at" << m_storePath;
    m_context = std::make_unique<ManagedObjectContext>(m_connectionName);
}

void CoreDataService::restrictToOwner(const QString& folder) const {
    constexpr QFileDevice::Permissions ownerOnlyFolder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::setPermissions(folder, ownerOnlyFolder))
        qCWarning(lcStore) << "cannot restrict the data folder to its owner";
    // A new store file is made here, owner-only, so that the database (and
    // the journals SQLite makes with the same mode) never is readable by others.
    if (!QFile::exists(m_storePath)) {
        QFile store(m_storePath);
        if (store.open(QIODevice::WriteOnly))
            store.close();
    }
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!QFile::setPermissions(file.filePath(), ownerOnlyFile))
            qCWarning(lcStore) << "cannot restrict" << file.fileName() << "to its owner";
    }
}

std::optional<StoreSchema::Problem> CoreDataService::open() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) {
        // No SQLite driver: nothing is wrong with the file.
        return StoreSchema::Problem{db.lastError().text().trimmed(), false};
    }
    db.setDatabaseName(m_storePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open()) {
        return StoreSchema::problemFrom(db.lastError());
    }
    return StoreSchema::prepare(db);
}

void CoreDataService::close() {
    if (!QSqlDatabase::contains(m_connectionName)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool CoreDataService::moveAside(QString* failure) {
    QStringList suffixes = companionSuffixes();
    suffixes.prepend(QString());
    // One moved-aside set at a time: the earlier one goes first, so that its
    // journal is never taken for the new file's.
    for (const QString& suffix : suffixes) {
        QFile::remove(m_storePath + QLatin1String(MovedAsideSuffix) + suffix);
    }
    // The journal goes with the file: a stale one beside a new store would be
    // played back into it.
    for (const QString& suffix : suffixes) {
        const QString from = m_storePath + suffix;
        if (!QFileInfo::exists(from)) {
            continue;
        }
        const QString to = m_storePath + QLatin1String(MovedAsideSuffix) + suffix;
        if (!QFile::rename(from, to) && !QFile::remove(from)) {
            *failure = QStringLiteral("cannot move %1 to %2").arg(from, to);
            return false;
        }
    }
    return true;
}

void CoreDataService::report(int code, const QString& description) {
    qCWarning(lcStore).noquote() << description;
    if (m_reporter) {
        m_reporter(StoreError{code, description});
    }
}

CoreDataService::ErrorReporter CoreDataService::defaultReporter() {
    return [](const StoreError& error) {
        ErrorSender().capture(ReportedError{error.domain(), error.code, error.description});
    };
}
