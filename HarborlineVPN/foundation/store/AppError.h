#pragma once

#include "ManagedObjectContext.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// One entry of the catalogue of user-facing connection errors (entity
// "AppError" of the data store). The catalogue mirrors the remote collection
// "troubleshoot_mac"; entries are looked up by the VPN SDK's error code.
//
// Text attributes are null when unset. The operations work in the shared
// context unless given another one, and never save it: saving is the
// caller's (CoreDataService::saveContext()). Main thread only.
class AppError {
public:
    // The follow-up action of an entry, by its raw value.
    enum class AppErrorAction {
        Expired,            // "expired"
        Support,            // "support"
        ShowProtocolScreen, // "show-protocols-screen"
        ShowLocationScreen, // "show-locations-screen"
        Logout,             // "logout"
        ShowAdvanceScreen,  // "show-advance-screen"
    };
    // None for any text that is not one of the raw values.
    static std::optional<AppErrorAction> actionFromRawValue(const QString& rawValue);
    static QString rawValue(AppErrorAction action);

    // The code of the generic entry, whose message is a template.
    static constexpr qint64 GenericCode = -99999;
    // The code looked up when the SDK gave none.
    static constexpr qint64 UnknownCode = 99999;
    // The code of the kill-switch entry.
    static constexpr qint64 KillSwitchCode = 997;
    // The domain of the VPN SDK's entries.
    static constexpr const char* KeelDomain = "keel";

    // The entry's row in the store; 0 for an entry that is not stored.
    qint64 objectId = 0;
    // Remote document id; null for built-in entries.
    QString id;
    QString domain;
    qint64 code = 0;
    QString title;
    QString message;
    // Help address opened by the help button.
    QString url;
    // Follow-up action, normally a raw value of AppErrorAction but kept as
    // the document gave it (callers also test it for other values).
    QString action;
    QString primaryCta;
    // Empty means no second button.
    QString secondaryCta;

    // The action as an AppErrorAction, none for other texts.
    std::optional<AppErrorAction> appErrorAction() const { return actionFromRawValue(action); }

    // The entry for `code` in the domain "keel": the entry with that very code
    // when the catalogue has one, else the generic entry with its template
    // filled with `code`, else defaultConnectionError(code). Without a code,
    // defaultConnectionError(UnknownCode). Never changes the store.
    static AppError find(std::optional<qint64> code, ManagedObjectContext& context = sharedContext());

    // The built-in "Cannot Connect" entry for `code`. Built-in entries are
    // never stored.
    static AppError defaultConnectionError(qint64 code);
    // The built-in entry shown when the kill switch holds the connection.
    static AppError wireGuardKillSwitchError();

    // The stored entry whose id is exactly `id` (the oldest when there are
    // several), else a new stored entry with that id and nothing else.
    static AppError fetchOrInsert(const QString& id, ManagedObjectContext& context = sharedContext());
    // Mirrors one remote document: its id and its fields "domain", "code",
    // "title", "message", "primary_cta", "secondary_cta", "action", "url".
    // A missing field or one of another kind gives "" (0 for "code"); absent
    // data gives these for every field.
    static void upsert(const QString& documentId, const std::optional<QVariantMap>& data,
                       ManagedObjectContext& context = sharedContext());
    // Removes every stored entry whose id is exactly `documentId`.
    static void deleteDocument(const QString& documentId, ManagedObjectContext& context = sharedContext());

    // The support site's help centre.
    static QString helpCentreAddress();

private:
    static ManagedObjectContext& sharedContext();
    static std::vector<AppError> fetchAll(QSqlQuery& query);
    static bool write(const AppError& entry, ManagedObjectContext& context);
};
