#include "StoreSchema.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <vector>

namespace {

// One step of the schema's history: the statements that bring a store of
// version `toVersion - 1` to `toVersion`. Only constant text goes in here.
struct Migration {
    int toVersion;
    QStringList statements;
};

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> steps = {
        {1,
         {
             QStringLiteral(R"(CREATE TABLE "AppError" (
                 "objectId" INTEGER PRIMARY KEY,
                 "id" TEXT, "domain" TEXT, "code" INTEGER NOT NULL DEFAULT 0,
                 "title" TEXT, "message" TEXT, "url" TEXT, "action" TEXT,
                 "primaryCta" TEXT, "secondaryCta" TEXT))"),
             QStringLiteral(R"(CREATE INDEX "AppError_id" ON "AppError" ("id"))"),
             QStringLiteral(R"(CREATE INDEX "AppError_domain_code" ON "AppError" ("domain", "code"))"),
             QStringLiteral(R"(CREATE TABLE "AppNotification" (
                 "objectId" INTEGER PRIMARY KEY,
                 "id" TEXT, "title" TEXT, "message" TEXT, "category" TEXT, "type" TEXT,
                 "createdAt" INTEGER,
                 "ctaPrimaryTitle" TEXT, "ctaPrimaryAction" TEXT, "ctaPrimaryValue" TEXT,
                 "ctaSecondaryTitle" TEXT, "ctaSecondaryAction" TEXT, "ctaSecondaryValue" TEXT,
                 "icon" TEXT,
                 "appVersionFrom" REAL NOT NULL DEFAULT 0, "appVersionTo" REAL NOT NULL DEFAULT 0,
                 "closed" INTEGER NOT NULL DEFAULT 0, "seen" INTEGER NOT NULL DEFAULT 0,
                 "clicked" INTEGER NOT NULL DEFAULT 0,
                 "username" TEXT))"),
             QStringLiteral(
                 R"(CREATE INDEX "AppNotification_username_id" ON "AppNotification" ("username", "id"))"),
         }},
        // The version range of a broadcast notification as the document gave
        // it, compared part by part as whole numbers.
        {2,
         {
             QStringLiteral(R"(ALTER TABLE "AppNotification" ADD COLUMN "appVersionFromText" TEXT)"),
             QStringLiteral(R"(ALTER TABLE "AppNotification" ADD COLUMN "appVersionToText" TEXT)"),
         }},
    };
    return steps;
}

StoreSchema::Problem unusable(const QString& reason) {
    return {reason, true};
}

std::optional<StoreSchema::Problem> run(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        return StoreSchema::problemFrom(query.lastError());
    }
    return std::nullopt;
}

} // namespace

StoreSchema::Problem StoreSchema::problemFrom(const QSqlError& error) {
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    // Only these say that the file is not (or no longer) a store SQLite can
    // read; every other failure may pass.
    const bool fileAtFault = isNumber && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT);
    return {error.text().trimmed(), fileAtFault};
}

QStringList StoreSchema::entities() {
    return {QString::fromLatin1(AppErrorEntity), QString::fromLatin1(AppNotificationEntity)};
}

QStringList StoreSchema::attributes(const QString& entity) {
    if (entity == QLatin1String(AppErrorEntity)) {
        return {"id", "domain", "code", "title", "message", "url", "action", "primaryCta", "secondaryCta"};
    }
    if (entity == QLatin1String(AppNotificationEntity)) {
        return {"id",
                "title",
                "message",
                "category",
                "type",
                "createdAt",
                "ctaPrimaryTitle",
                "ctaPrimaryAction",
                "ctaPrimaryValue",
                "ctaSecondaryTitle",
                "ctaSecondaryAction",
                "ctaSecondaryValue",
                "icon",
                "appVersionFrom",
                "appVersionTo",
                "closed",
                "seen",
                "clicked",
                "username",
                "appVersionFromText",
                "appVersionToText"};
    }
    return {};
}

std::optional<StoreSchema::Problem> StoreSchema::prepare(QSqlDatabase& db) {
    if (auto damaged = checkIntegrity(db)) {
        return damaged;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return problemFrom(query.lastError());
    }
    const int stored = query.value(0).toInt();
    query.finish();
    if (stored > Version) {
        return unusable(
            QStringLiteral("the store has schema version %1, newer than %2").arg(stored).arg(Version));
    }
    if (stored < 0) {
        return unusable(QStringLiteral("the store has the invalid schema version %1").arg(stored));
    }
    if (stored < Version) {
        if (auto failed = migrate(db, stored)) {
            return failed;
        }
    }
    return validate(db);
}

std::optional<StoreSchema::Problem> StoreSchema::checkIntegrity(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        return problemFrom(query.lastError());
    }
    if (!query.next()) {
        return problemFrom(query.lastError());
    }
    const QString answer = query.value(0).toString();
    if (answer != QLatin1String("ok")) {
        return unusable(QStringLiteral("the integrity check failed: %1").arg(answer));
    }
    return std::nullopt;
}

std::optional<StoreSchema::Problem> StoreSchema::migrate(QSqlDatabase& db, int fromVersion) {
    if (fromVersion == 0) {
        // Version 0 is a store this application never wrote to: it must be
        // empty, not some other program's database.
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) ||
            !tables.next()) {
            return problemFrom(tables.lastError());
        }
        if (tables.value(0).toInt() != 0) {
            return unusable(QStringLiteral("the store holds tables of an unknown layout"));
        }
    }
    for (const Migration& step : migrations()) {
        if (step.toVersion <= fromVersion) {
            continue;
        }
        if (!db.transaction()) {
            return problemFrom(db.lastError());
        }
        std::optional<Problem> failed;
        for (const QString& statement : step.statements) {
            if ((failed = run(db, statement))) {
                break;
            }
        }
        if (!failed) {
            // The version is a constant of this build, never outside input.
            failed = run(db, QStringLiteral("PRAGMA user_version = %1").arg(step.toVersion));
        }
        if (!failed && !db.commit()) {
            failed = problemFrom(db.lastError());
        }
        if (failed) {
            db.rollback();
            failed->reason = QStringLiteral("migration to schema version %1 failed: %2")
                                 .arg(step.toVersion)
                                 .arg(failed->reason);
            return failed;
        }
    }
    return std::nullopt;
}

std::optional<StoreSchema::Problem> StoreSchema::validate(const QSqlDatabase& db) {
    for (const QString& entity : entities()) {
        QSqlQuery info(db);
        // Entity names are constants of this class.
        if (!info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(entity))) {
            return problemFrom(info.lastError());
        }
        QStringList columns;
        while (info.next()) {
            columns << info.value(1).toString();
        }
        QStringList expected = attributes(entity);
        expected.prepend(QString::fromLatin1(ObjectIdColumn));
        for (const QString& column : expected) {
            if (!columns.contains(column)) {
                return unusable(QStringLiteral("the table %1 lacks the column %2").arg(entity, column));
            }
        }
    }
    return std::nullopt;
}
