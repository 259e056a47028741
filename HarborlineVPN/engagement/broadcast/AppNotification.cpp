#include "AppNotification.h"

#include <QSqlQuery>

#include <cmath>

namespace {

const QString kColumns = QStringLiteral(
    R"("objectId", "id", "title", "message", "category", "type", "createdAt", "ctaPrimaryTitle",
       "ctaPrimaryAction", "ctaPrimaryValue", "ctaSecondaryTitle", "ctaSecondaryAction", "ctaSecondaryValue",
       "icon", "appVersionFrom", "appVersionTo", "closed", "seen", "clicked", "username", "appVersionFromText",
       "appVersionToText")");

QString text(const QVariantMap& data, const char* key) {
    const QVariant value = data.value(QLatin1String(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString(QLatin1String(""));
}

// A version given as text, or as a number (a document may hold 10 for "10").
QString versionText(const QVariantMap& data, const char* key) {
    const QVariant value = data.value(QLatin1String(key));
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return std::isfinite(value.toDouble()) ? QString::number(value.toDouble(), 'g', 15) : QString();
    default:
        return {};
    }
}

QVariant bound(const QString& value) {
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
}

} // namespace

void AppNotification::update(const DocumentSnapshot& document, const QString& vpnUsername, const QDateTime& now) {
    const QVariantMap data = document.data().value_or(QVariantMap());
    id = document.documentID();
    title = text(data, "title");
    message = text(data, "message");
    category = text(data, "category");
    type = text(data, "type");
    ctaPrimaryTitle = text(data, "cta_primary_title");
    ctaPrimaryAction = text(data, "cta_primary_action");
    ctaPrimaryValue = text(data, "cta_primary_value");
    ctaSecondaryTitle = text(data, "cta_secondary_title");
    ctaSecondaryAction = text(data, "cta_secondary_action");
    ctaSecondaryValue = text(data, "cta_secondary_value");
    icon = text(data, "icon");
    const QVariant created = data.value(QStringLiteral("created_at"));
    createdAt = created.typeId() == QMetaType::QDateTime ? created.toDateTime() : now;
    username = vpnUsername;
    appVersionFromText = versionText(data, "app_version_from");
    appVersionToText = versionText(data, "app_version_to");
    appVersionFrom = versionNumber(appVersionFromText);
    appVersionTo = versionNumber(appVersionToText);
}

QVariantMap AppNotification::receivedEventProperties() const {
    return {{QStringLiteral("message_id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("type"), type},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("category"), category},
            {QStringLiteral("body"), message},
            {QStringLiteral("cta_primary_title"), ctaPrimaryTitle},
            {QStringLiteral("cta_secondary_title"), ctaSecondaryTitle},
            {QStringLiteral("cta_primary_action"), ctaPrimaryAction},
            {QStringLiteral("cta_secondary_action"), ctaSecondaryAction},
            {QStringLiteral("cta_primary_destination"), ctaPrimaryValue},
            {QStringLiteral("cta_secondary_destination"), ctaSecondaryValue},
            {QStringLiteral("origin"), QStringLiteral("firestore")}};
}

bool AppNotification::isForAppVersion(const QString& appVersion) const {
    const std::optional<QList<qint64>> version = versionParts(appVersion);
    if (!version)
        return true;
    const std::optional<QList<qint64>> from = versionParts(appVersionFromText);
    const std::optional<QList<qint64>> to = versionParts(appVersionToText);
    if (from && compareVersions(*version, *from) < 0)
        return false;
    return !(to && compareVersions(*version, *to) > 0);
}

double AppNotification::versionNumber(const QString& text) {
    if (text.isEmpty())
        return 0;
    double number = 0;
    double weight = 1.0;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (ok && std::isfinite(value))
            number += weight * value;
        weight *= 0.00001;
    }
    return number;
}

std::optional<QList<qint64>> AppNotification::versionParts(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QList<qint64> parts;
    for (const QString& part : trimmed.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 value = part.toLongLong(&ok);
        if (!ok || value < 0 || part.startsWith(QLatin1Char('+')))
            return std::nullopt;
        parts.append(value);
    }
    return parts;
}

int AppNotification::compareVersions(const QList<qint64>& a, const QList<qint64>& b) {
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 left = a.value(i, 0);
        const qint64 right = b.value(i, 0);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

std::optional<AppNotification> AppNotification::fetchOrInsert(const QString& id, const QString& username,
                                                              ManagedObjectContext& context) {
    if (!context.hasEntity(QStringLiteral("AppNotification")))
        return std::nullopt;
    if (auto query = context.prepare(QStringLiteral("SELECT ") + kColumns +
                                     QStringLiteral(R"( FROM "AppNotification" WHERE "username" = ? AND "id" = ?
                                                        ORDER BY "objectId" LIMIT 1)"))) {
        query->addBindValue(bound(username));
        query->addBindValue(bound(id));
        if (context.fetch(*query) && query->next()) {
            AppNotification found;
            found.objectId = query->value(0).toLongLong();
            found.id = query->value(1).toString();
            found.title = query->value(2).toString();
            found.message = query->value(3).toString();
            found.category = query->value(4).toString();
            found.type = query->value(5).toString();
            if (!query->value(6).isNull())
                found.createdAt = QDateTime::fromMSecsSinceEpoch(query->value(6).toLongLong(), Qt::UTC);
            found.ctaPrimaryTitle = query->value(7).toString();
            found.ctaPrimaryAction = query->value(8).toString();
            found.ctaPrimaryValue = query->value(9).toString();
            found.ctaSecondaryTitle = query->value(10).toString();
            found.ctaSecondaryAction = query->value(11).toString();
            found.ctaSecondaryValue = query->value(12).toString();
            found.icon = query->value(13).toString();
            found.appVersionFrom = query->value(14).toDouble();
            found.appVersionTo = query->value(15).toDouble();
            found.closed = query->value(16).toBool();
            found.seen = query->value(17).toBool();
            found.clicked = query->value(18).toBool();
            found.username = query->value(19).toString();
            found.appVersionFromText = query->value(20).toString();
            found.appVersionToText = query->value(21).toString();
            return found;
        }
    }
    AppNotification fresh;
    fresh.id = id;
    fresh.username = username;
    return fresh;
}

bool AppNotification::write(ManagedObjectContext& context) {
    const bool stored = objectId != 0;
    auto query = context.prepare(
        stored ? QStringLiteral(R"(UPDATE "AppNotification" SET "id" = ?, "title" = ?, "message" = ?, "category" = ?,
                 "type" = ?, "createdAt" = ?, "ctaPrimaryTitle" = ?, "ctaPrimaryAction" = ?, "ctaPrimaryValue" = ?,
                 "ctaSecondaryTitle" = ?, "ctaSecondaryAction" = ?, "ctaSecondaryValue" = ?, "icon" = ?,
                 "appVersionFrom" = ?, "appVersionTo" = ?, "closed" = ?, "seen" = ?, "clicked" = ?, "username" = ?,
                 "appVersionFromText" = ?, "appVersionToText" = ? WHERE "objectId" = ?)")
               : QStringLiteral(R"(INSERT INTO "AppNotification" ("id", "title", "message", "category", "type",
                 "createdAt", "ctaPrimaryTitle", "ctaPrimaryAction", "ctaPrimaryValue", "ctaSecondaryTitle",
                 "ctaSecondaryAction", "ctaSecondaryValue", "icon", "appVersionFrom", "appVersionTo", "closed",
                 "seen", "clicked", "username", "appVersionFromText", "appVersionToText")
                 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"));
    if (!query)
        return false;
    for (const QString* value : {&id, &title, &message, &category, &type})
        query->addBindValue(bound(*value));
    query->addBindValue(createdAt.isValid() ? QVariant(createdAt.toMSecsSinceEpoch())
                                            : QVariant(QMetaType::fromType<qint64>()));
    for (const QString* value : {&ctaPrimaryTitle, &ctaPrimaryAction, &ctaPrimaryValue, &ctaSecondaryTitle,
                                 &ctaSecondaryAction, &ctaSecondaryValue, &icon})
        query->addBindValue(bound(*value));
    query->addBindValue(appVersionFrom);
    query->addBindValue(appVersionTo);
    query->addBindValue(int(closed));
    query->addBindValue(int(seen));
    query->addBindValue(int(clicked));
    query->addBindValue(bound(username));
    query->addBindValue(bound(appVersionFromText));
    query->addBindValue(bound(appVersionToText));
    if (stored)
        query->addBindValue(objectId);
    if (!context.change(*query))
        return false;
    if (!stored)
        objectId = query->lastInsertId().toLongLong();
    return true;
}

bool AppNotification::remove(const QString& id, const QString& username, ManagedObjectContext& context) {
    auto query = context.prepare(QStringLiteral(R"(DELETE FROM "AppNotification" WHERE "username" = ? AND "id" = ?)"));
    if (!query)
        return false;
    query->addBindValue(bound(username));
    query->addBindValue(bound(id));
    return context.change(*query);
}

std::vector<AppNotification> AppNotification::fetchAll(const QString& username, ManagedObjectContext& context) {
    std::vector<AppNotification> all;
    auto query = context.prepare(QStringLiteral(R"(SELECT "id" FROM "AppNotification" WHERE "username" = ?
                                                  ORDER BY "createdAt" DESC, "objectId" DESC)"));
    if (!query)
        return all;
    query->addBindValue(bound(username));
    if (!context.fetch(*query))
        return all;
    QStringList ids;
    while (query->next())
        ids.append(query->value(0).toString());
    for (const QString& id : ids) {
        if (std::optional<AppNotification> found = fetchOrInsert(id, username, context); found && found->objectId != 0)
            all.push_back(std::move(*found));
    }
    return all;
}
