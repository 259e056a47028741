#include "AppError.h"

#include <ServiceSites.h>

#include "CoreDataService.h"
#include "ErrorCodeTemplate.h"

#include "L10n.h"

#include <QSqlQuery>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const std::array<std::pair<AppError::AppErrorAction, const char*>, 6> actionRawValues = {{
    {AppError::AppErrorAction::Expired, "expired"},
    {AppError::AppErrorAction::Support, "support"},
    {AppError::AppErrorAction::ShowProtocolScreen, "show-protocols-screen"},
    {AppError::AppErrorAction::ShowLocationScreen, "show-locations-screen"},
    {AppError::AppErrorAction::Logout, "logout"},
    {AppError::AppErrorAction::ShowAdvanceScreen, "show-advance-screen"},
}};

const QString columns = QStringLiteral(
    R"("objectId", "id", "domain", "code", "title", "message", "url", "action", "primaryCta", "secondaryCta")");

// A bound value that keeps a null text as NULL.
QVariant bound(const QString& text) {
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QString textField(const QVariantMap& data, const QString& key) {
    const QVariant value = data.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString(QLatin1String(""));
}

// A whole number of any integer kind, or a floating-point number without a
// fraction that fits; 0 for anything else (text, Boolean, absent).
qint64 integerField(const QVariantMap& data, const QString& key) {
    const QVariant value = data.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const qulonglong number = value.toULongLong();
        return number <= qulonglong(std::numeric_limits<qint64>::max()) ? qint64(number) : 0;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit) {
            return qint64(number);
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace

std::optional<AppError::AppErrorAction> AppError::actionFromRawValue(const QString& rawValue) {
    for (const auto& [action, text] : actionRawValues) {
        if (rawValue == QLatin1String(text)) {
            return action;
        }
    }
    return std::nullopt;
}

QString AppError::rawValue(AppErrorAction action) {
    for (const auto& [candidate, text] : actionRawValues) {
        if (candidate == action) {
            return QString::fromLatin1(text);
        }
    }
    return {};
}

ManagedObjectContext& AppError::sharedContext() {
    return CoreDataService::shared().managedObjectContext();
}

AppError AppError::find(std::optional<qint64> code, ManagedObjectContext& context) {
    if (!code) {
        return defaultConnectionError(UnknownCode);
    }
    auto query =
        context.prepare(QStringLiteral("SELECT ") + columns +
                        QStringLiteral(R"( FROM "AppError" WHERE ("code" = ? OR "code" = ?) AND "domain" = ?
                                     ORDER BY ("code" = ?) DESC, "objectId" DESC LIMIT 1)"));
    if (!query) {
        return defaultConnectionError(*code);
    }
    query->addBindValue(*code);
    query->addBindValue(GenericCode);
    query->addBindValue(QString::fromLatin1(KeelDomain));
    query->addBindValue(*code);
    if (!context.fetch(*query)) {
        return defaultConnectionError(*code);
    }
    std::vector<AppError> found = fetchAll(*query);
    if (found.empty()) {
        return defaultConnectionError(*code);
    }
    AppError entry = std::move(found.front());
    if (entry.code == GenericCode) {
        // The stored template stays as it is; only the copy handed back is
        // filled, so that later look-ups fill it afresh.
        entry.message = ErrorCodeTemplate::fill(entry.message, *code);
    }
    return entry;
}

AppError AppError::defaultConnectionError(qint64 code) {
    AppError entry;
    entry.code = code;
    entry.title = QStringLiteral("Cannot Connect");
    entry.message =
        QStringLiteral("Unable to connect to the desired server location. Please try again later. "
                       "(Error Code %1)")
            .arg(code);
    entry.secondaryCta = QLatin1String("");
    entry.domain = QString::fromLatin1(KeelDomain);
    entry.url = helpCentreAddress();
    return entry;
}

AppError AppError::wireGuardKillSwitchError() {
    AppError entry;
    entry.code = KillSwitchCode;
    entry.title = L10n::text("wireguard.error.iks.enabled.title");
    entry.message = L10n::text("wireguard.error.iks.enabled.message");
    entry.action = rawValue(AppErrorAction::ShowAdvanceScreen);
    entry.domain = QString::fromLatin1(KeelDomain);
    return entry;
}

AppError AppError::fetchOrInsert(const QString& id, ManagedObjectContext& context) {
    if (auto query = context.prepare(
            QStringLiteral("SELECT ") + columns +
            QStringLiteral(R"( FROM "AppError" WHERE "id" = ? ORDER BY "objectId" LIMIT 1)"))) {
        query->addBindValue(bound(id));
        if (context.fetch(*query)) {
            std::vector<AppError> found = fetchAll(*query);
            if (!found.empty()) {
                return std::move(found.front());
            }
        }
    }
    AppError entry;
    entry.id = id;
    if (auto insert = context.prepare(QStringLiteral(R"(INSERT INTO "AppError" ("id") VALUES (?))"))) {
        insert->addBindValue(bound(id));
        if (context.change(*insert)) {
            entry.objectId = insert->lastInsertId().toLongLong();
        }
    }
    return entry;
}

void AppError::upsert(const QString& documentId, const std::optional<QVariantMap>& data,
                      ManagedObjectContext& context) {
    AppError entry = fetchOrInsert(documentId, context);
    const QVariantMap fields = data.value_or(QVariantMap());
    entry.id = documentId;
    entry.domain = textField(fields, QStringLiteral("domain"));
    entry.code = integerField(fields, QStringLiteral("code"));
    entry.title = textField(fields, QStringLiteral("title"));
    entry.message = textField(fields, QStringLiteral("message"));
    entry.primaryCta = textField(fields, QStringLiteral("primary_cta"));
    entry.secondaryCta = textField(fields, QStringLiteral("secondary_cta"));
    entry.action = textField(fields, QStringLiteral("action"));
    entry.url = textField(fields, QStringLiteral("url"));
    write(entry, context);
}

void AppError::deleteDocument(const QString& documentId, ManagedObjectContext& context) {
    if (auto query = context.prepare(QStringLiteral(R"(DELETE FROM "AppError" WHERE "id" = ?)"))) {
        query->addBindValue(bound(documentId));
        context.change(*query);
    }
}

QString AppError::helpCentreAddress() {
    QString site = ServiceSites::fromBundle().origin(ServiceSites::Site::Support);
    while (site.endsWith(QLatin1Char('/'))) {
        site.chop(1);
    }
    return site + QStringLiteral("/hc/en-us");
}

std::vector<AppError> AppError::fetchAll(QSqlQuery& query) {
    std::vector<AppError> entries;
    while (query.next()) {
        AppError entry;
        entry.objectId = query.value(0).toLongLong();
        entry.id = query.value(1).toString();
        entry.domain = query.value(2).toString();
        entry.code = query.value(3).toLongLong();
        entry.title = query.value(4).toString();
        entry.message = query.value(5).toString();
        entry.url = query.value(6).toString();
        entry.action = query.value(7).toString();
        entry.primaryCta = query.value(8).toString();
        entry.secondaryCta = query.value(9).toString();
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool AppError::write(const AppError& entry, ManagedObjectContext& context) {
    const bool stored = entry.objectId != 0;
    auto query = context.prepare(
        stored ? QStringLiteral(R"(UPDATE "AppError" SET "id" = ?, "domain" = ?, "code" = ?, "title" = ?,
                                   "message" = ?, "url" = ?, "action" = ?, "primaryCta" = ?, "secondaryCta" = ?
                                   WHERE "objectId" = ?)")
               : QStringLiteral(R"(INSERT INTO "AppError" ("id", "domain", "code", "title", "message", "url",
                                   "action", "primaryCta", "secondaryCta") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"));
    if (!query) {
        return false;
    }
    for (const QString* text : {&entry.id, &entry.domain}) {
        query->addBindValue(bound(*text));
    }
    query->addBindValue(entry.code);
    for (const QString* text :
         {&entry.title, &entry.message, &entry.url, &entry.action, &entry.primaryCta, &entry.secondaryCta}) {
        query->addBindValue(bound(*text));
    }
    if (stored) {
        query->addBindValue(entry.objectId);
    }
    return context.change(*query);
}
