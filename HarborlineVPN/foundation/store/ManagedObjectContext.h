#pragma once

#include "StoreError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// The main-thread context of the data store: one SQLite connection whose
// changes are gathered in one pending transaction until save() commits them.
// Reads through the context see its pending changes, as the context's own
// objects would.
//
// Statements are prepared here and run with values bound by the caller; no
// outside text is ever part of the SQL itself.
//
// A context without a store (the store could not be opened) fails every
// fetch and change and never has changes.
class ManagedObjectContext {
public:
    // A context without a store.
    ManagedObjectContext() = default;
    // A context over the open connection `connectionName`.
    explicit ManagedObjectContext(const QString& connectionName);
    // Pending changes that were never saved are discarded.
    ~ManagedObjectContext();

    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    bool hasStore() const;
    // Whether the store holds the table of `entityName`.
    bool hasEntity(const QString& entityName) const;

    // A statement prepared on the store's connection; none without a store or
    // when the statement does not compile (logged).
    std::optional<QSqlQuery> prepare(const QString& sql) const;
    // Runs a prepared read. False on failure (logged).
    bool fetch(QSqlQuery& query) const;
    // Runs a prepared insert, update or delete inside the pending transaction.
    // False on failure (logged); the other pending changes stay.
    bool change(QSqlQuery& query);

    bool hasChanges() const { return m_hasChanges; }

    // Commits the pending changes. Without changes it does nothing. When the
    // commit fails the error is returned and the changes stay pending, to be
    // committed by a later save (unless the store itself dropped them, which
    // the error then says).
    std::optional<StoreError> save();
    // Drops the pending changes.
    void rollback();

private:
    bool transactionIsOpen() const;

    QSqlDatabase m_db;
    bool m_inTransaction = false;
    bool m_hasChanges = false;
};
