#pragma once

#include "CoreDataService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A second connection to a store file, for looking at (or locking) what the
// service wrote, as another process would.
class RawStore {
public:
    explicit RawStore(const QString& path) : m_name(QStringLiteral("raw.%1").arg(++counter())) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~RawStore() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    // The rows of `sql` with `values` bound in order; fails the test when the
    // statement fails.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        EXPECT_TRUE(query.exec()) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        std::vector<QVariantList> result;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i) {
                row << query.value(i);
            }
            result.push_back(row);
        }
        return result;
    }
    void exec(const QString& sql, const QVariantList& values = {}) { rows(sql, values); }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        const auto result = rows(sql, values);
        return result.empty() || result.front().isEmpty() ? QVariant() : result.front().front();
    }

private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    QString m_name;
};

// A private folder, a store path inside it and a service over that path that
// records what it reports.
class StoreFixture : public ::testing::Test {
protected:
    QString storePath() const { return m_dir.filePath(QStringLiteral("store/HarborlineVPN.sqlite")); }

    CoreDataService& service() {
        if (!m_service) {
            m_service = makeService();
        }
        return *m_service;
    }
    ManagedObjectContext& context() { return service().managedObjectContext(); }

    std::unique_ptr<CoreDataService> makeService(int busyTimeoutMs = 0) {
        return std::make_unique<CoreDataService>(
            storePath(), [this](const StoreError& error) { reports.push_back(error); }, busyTimeoutMs);
    }
    // Closes the service (without saving), as a quit would.
    void closeService() { m_service.reset(); }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::vector<StoreError> reports;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CoreDataService> m_service;
};
