#pragma once

#include "DocumentSnapshot.h"
#include "ManagedObjectContext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// One broadcast in-app notification (entity "AppNotification"): a mirrored
// document of the collection "nc_mac", one row per document and per VPN user
// name, so that each account on the computer keeps its own copy.
//
// Statements bind every value; the (user name, id) pair is matched exactly.
// Main thread only, like the context.
class AppNotification {
public:
    qint64 objectId = 0; // the row; 0 before it is written
    QString id;
    QString title;
    QString message;
    QString category;
    QString type;
    QString ctaPrimaryTitle;
    QString ctaPrimaryAction;
    QString ctaPrimaryValue;
    QString ctaSecondaryTitle;
    QString ctaSecondaryAction;
    QString ctaSecondaryValue;
    QString icon;
    QDateTime createdAt;
    QString username;
    // The document's version range: as the number the store always kept
    // (see versionNumber()), and as the texts it gave, which decide.
    double appVersionFrom = 0;
    double appVersionTo = 0;
    QString appVersionFromText;
    QString appVersionToText;
    bool closed = false;
    bool seen = false;
    bool clicked = false;

    // Fills the notification from a document of "nc_mac": its id, its text
    // fields ("title", "message", "category", "type", "cta_primary_title",
    // "cta_primary_action", "cta_primary_value", the three "cta_secondary_…",
    // "icon"; "" when absent or not text), "created_at" (a timestamp; `now`
    // otherwise), the version range ("app_version_from", "app_version_to";
    // texts or numbers) and `username`.
    void update(const DocumentSnapshot& document, const QString& username, const QDateTime& now);

    // The properties of event 93 "app_receive_notification" for it.
    QVariantMap receivedEventProperties() const;

    // Whether the notification is meant for the application version
    // `appVersion`: from and to (when given) are compared with it part by
    // part as whole numbers ("2.10" is after "2.9"); an unreadable bound
    // counts as none.
    bool isForAppVersion(const QString& appVersion) const;

    // The row of (`username`, `id`); a new one (not yet written) when there
    // is none; none when the store has no such entity.
    static std::optional<AppNotification> fetchOrInsert(const QString& id, const QString& username,
                                                        ManagedObjectContext& context);
    // Writes the row (inserted or updated) in the pending changes.
    bool write(ManagedObjectContext& context);
    // Deletes the row of (`username`, `id`) from the pending changes.
    static bool remove(const QString& id, const QString& username, ManagedObjectContext& context);
    // The rows of `username`, newest first.
    static std::vector<AppNotification> fetchAll(const QString& username, ManagedObjectContext& context);

    // The version text as the number the store keeps: the parts weighted
    // 1, 0.00001, 0.00001², …; a part that is not a number adds 0. Only for
    // the stored column: it cannot order versions with parts of 100000 or more.
    static double versionNumber(const QString& text);
    // The version text as whole numbers ("2.3.1" → 2, 3, 1); none for a text
    // that is empty or has a part that is not a whole number.
    static std::optional<QList<qint64>> versionParts(const QString& text);
    // Negative, zero or positive as `a` is before, equal to or after `b`,
    // missing parts counting as 0 ("2.3" equals "2.3.0").
    static int compareVersions(const QList<qint64>& a, const QList<qint64>& b);
};
