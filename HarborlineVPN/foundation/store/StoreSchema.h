#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The layout of the data store: one table per entity, one column per
// attribute (named as the attribute), plus the row key "objectId". The
// schema version is kept in the file itself (PRAGMA user_version).
//
// AppError         id, domain, code (integer, 0 when unset), title, message,
//                  url, action, primaryCta, secondaryCta (text)
// AppNotification  id, title, message, category, type, ctaPrimaryTitle,
//                  ctaPrimaryAction, ctaPrimaryValue, ctaSecondaryTitle,
//                  ctaSecondaryAction, ctaSecondaryValue, icon, username (text);
//                  createdAt (integer, milliseconds since 1970-01-01 UTC);
//                  appVersionFrom, appVersionTo (real, 0 when unset);
//                  closed, seen, clicked (integer 0/1, 0 when unset);
//                  appVersionFromText, appVersionToText (text, since version 2)
class StoreSchema {
public:
    // The version this build writes. A store at a lower version is migrated
    // step by step; a store at a higher one cannot be used by this build.
    static constexpr int Version = 2;

    static constexpr const char* AppErrorEntity = "AppError";
    static constexpr const char* AppNotificationEntity = "AppNotification";
    static constexpr const char* ObjectIdColumn = "objectId";

    // Why a store cannot be used. `unusable` says the file itself is at fault
    // (not a database, damaged, written by a newer build, a foreign layout):
    // it will never open as it is. Otherwise the cause passes (the file is
    // locked by another process, the disk is full, access is denied) and the
    // file must be left alone.
    struct Problem {
        QString reason;
        bool unusable = false;
    };
    // The problem a failed statement shows.
    static Problem problemFrom(const class QSqlError& error);

    static QStringList entities();
    // The attribute columns of `entity` (without "objectId"); empty for an
    // unknown entity.
    static QStringList attributes(const QString& entity);

    // Checks the open store and brings it to Version. Returns why the store
    // cannot be used, or none when it is ready.
    static std::optional<Problem> prepare(QSqlDatabase& db);

private:
    static std::optional<Problem> checkIntegrity(const QSqlDatabase& db);
    static std::optional<Problem> migrate(QSqlDatabase& db, int fromVersion);
    static std::optional<Problem> validate(const QSqlDatabase& db);
};
