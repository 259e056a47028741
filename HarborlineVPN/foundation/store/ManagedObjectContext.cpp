#include "ManagedObjectContext.h"

#include "StoreLog.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

ManagedObjectContext::ManagedObjectContext(const QString& connectionName)
    : m_db(QSqlDatabase::database(connectionName, false)) {}

ManagedObjectContext::~ManagedObjectContext() {
    if (m_inTransaction) {
        rollback();
    }
}

bool ManagedObjectContext::hasStore() const {
    return m_db.isValid() && m_db.isOpen();
}

bool ManagedObjectContext::hasEntity(const QString& entityName) const {
    auto query = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    if (!query) {
        return false;
    }
    query->addBindValue(entityName);
    return fetch(*query) && query->next();
}

std::optional<QSqlQuery> ManagedObjectContext::prepare(const QString& sql) const {
    if (!hasStore()) {
        return std::nullopt;
    }
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        qCWarning(lcStore).noquote() << "Cannot prepare a statement:" << query.lastError().text();
        return std::nullopt;
    }
    return query;
}

bool ManagedObjectContext::fetch(QSqlQuery& query) const {
    if (!query.exec()) {
        qCWarning(lcStore).noquote() << "Fetch failed:" << query.lastError().text();
        return false;
    }
    return true;
}

bool ManagedObjectContext::change(QSqlQuery& query) {
    if (!hasStore()) {
        return false;
    }
    if (!m_inTransaction) {
        if (!m_db.transaction()) {
            qCWarning(lcStore).noquote() << "Cannot begin a transaction:" << m_db.lastError().text();
            return false;
        }
        m_inTransaction = true;
    }
    if (!query.exec()) {
        qCWarning(lcStore).noquote() << "Change failed:" << query.lastError().text();
        return false;
    }
    if (query.numRowsAffected() > 0) {
        m_hasChanges = true;
    } else if (!m_hasChanges) {
        // Nothing changed: end the transaction so that its lock is not held
        // until the next save.
        rollback();
    }
    return true;
}

std::optional<StoreError> ManagedObjectContext::save() {
    if (!m_hasChanges) {
        return std::nullopt;
    }
    if (m_db.commit()) {
        m_inTransaction = false;
        m_hasChanges = false;
        return std::nullopt;
    }
    StoreError error{StoreError::SaveFailed, m_db.lastError().text().trimmed()};
    if (!transactionIsOpen()) {
        // SQLite rolled the transaction back itself (I/O error, full disk):
        // the changes are gone and cannot be tried again.
        m_inTransaction = false;
        m_hasChanges = false;
        error.description += QStringLiteral(" (the unsaved changes were discarded)");
    }
    return error;
}

void ManagedObjectContext::rollback() {
    if (m_inTransaction && transactionIsOpen() && !m_db.rollback()) {
        qCWarning(lcStore).noquote() << "Rollback failed:" << m_db.lastError().text();
    }
    m_inTransaction = false;
    m_hasChanges = false;
}

bool ManagedObjectContext::transactionIsOpen() const {
    if (!hasStore()) {
        return false;
    }
    const QVariant handle = m_db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return m_inTransaction;
    }
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection != nullptr && sqlite3_get_autocommit(connection) == 0;
}
