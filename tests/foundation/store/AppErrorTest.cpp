#include "StoreFixture.h"

#include "AppError.h"

#include <limits>
#include <optional>

namespace {

class AppErrorTest : public StoreFixture {
protected:
    void seed(const QString& id, const QVariantMap& fields) { AppError::upsert(id, fields, context()); }
    // Saves, closes and reopens the store, so that look-ups read the file.
    void saveAndReopen() {
        service().saveContext();
        closeService();
    }
    int rowCount() {
        RawStore raw(storePath());
        return raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError")")).toInt();
    }
};

TEST_F(AppErrorTest, FindPrefersTheExactCodeThenTheGenericEntryWithinTheKeelDomain) {
    seed("generic", {{"code", AppError::GenericCode},
                     {"domain", "keel"},
                     {"title", "Generic"},
                     {"message", "Failed (Error Code %d)"}});
    seed("exact",
         {{"code", 5043}, {"domain", "keel"}, {"title", "Exact 5043"}, {"message", "Exact text %d"}});
    seed("other-domain", {{"code", 6000}, {"domain", "other"}, {"title", "Other domain"}});
    seed("capital-domain", {{"code", 6001}, {"domain", "Keel"}, {"title", "Capital domain"}});
    seed("below-generic", {{"code", -100000}, {"domain", "keel"}, {"title", "Below generic"}});
    saveAndReopen();

    const struct {
        qint64 code;
        const char* title;
        const char* message;
    } cases[] = {
        {5043, "Exact 5043", "Exact text %d"}, // only the generic entry's template is filled
        {1, "Generic", "Failed (Error Code 1)"},
        {5104, "Generic", "Failed (Error Code 5104)"}, // filled afresh, not from the last look-up
        {6000, "Generic", "Failed (Error Code 6000)"}, // the entry of another domain is ignored
        {6001, "Generic", "Failed (Error Code 6001)"}, // domains match exactly
        {AppError::GenericCode, "Generic", "Failed (Error Code -99999)"},
        {-100000, "Below generic", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const AppError found = AppError::find(c.code, context());
        EXPECT_EQ(found.title, c.title);
        if (*c.message != '\0') {
            EXPECT_EQ(found.message, c.message);
        }
    }
    RawStore raw(storePath());
    EXPECT_EQ(
        raw.scalar(QStringLiteral(R"(SELECT "message" FROM "AppError" WHERE "id" = 'generic')")).toString(),
        "Failed (Error Code %d)");
}

TEST_F(AppErrorTest, FindFallsBackToTheBuiltInEntry) {
    seed("other-domain", {{"code", 42}, {"domain", "other"}, {"title", "Other"}});
    saveAndReopen();

    const struct {
        std::optional<qint64> code;
        const char* messageEnd;
    } cases[] = {{std::nullopt, "(Error Code 99999)"}, {42, "(Error Code 42)"}, {-7, "(Error Code -7)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageEnd);
        const AppError found = AppError::find(c.code, context());
        EXPECT_EQ(found.title, "Cannot Connect");
        EXPECT_TRUE(found.message.startsWith("Unable to connect to the desired server location."));
        EXPECT_TRUE(found.message.endsWith(c.messageEnd)) << found.message.toStdString();
        EXPECT_EQ(found.domain, "keel");
        EXPECT_EQ(found.url, AppError::helpCentreAddress());
        EXPECT_TRUE(found.url.endsWith("/hc/en-us"));
        EXPECT_TRUE(found.secondaryCta.isEmpty() && !found.secondaryCta.isNull());
        EXPECT_TRUE(found.id.isNull() && found.primaryCta.isNull() && found.action.isNull());
    }
}

TEST_F(AppErrorTest, HostileGenericTemplatesAreFilledNeverFormatted) {
    const struct {
        const char* stored;
        const char* for5043;
    } cases[] = {
        {"%s%n%x", "%s%n%x"},
        {"%d%d%d%n", "504350435043%n"},
        {"{code} (%d) {code}", "{code} (5043) {code}"},
        {"%1$lld and %%d", "5043 and %d"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        seed("generic", {{"code", AppError::GenericCode}, {"domain", "keel"}, {"message", c.stored}});
        EXPECT_EQ(AppError::find(5043, context()).message, c.for5043);
        EXPECT_EQ(AppError::find(5043, context()).message, c.for5043)
            << "the stored template must not change";
    }
    EXPECT_EQ(rowCount(), 0) << "nothing was saved";
}

TEST_F(AppErrorTest, BuiltInEntriesAreNeverStored) {
    const AppError fallback = AppError::find(1234, context());
    const AppError unknown = AppError::find(std::nullopt, context());
    const AppError killSwitch = AppError::wireGuardKillSwitchError();
    service().saveContext();

    for (const AppError* entry : {&fallback, &unknown, &killSwitch}) {
        EXPECT_EQ(entry->objectId, 0);
    }
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(rowCount(), 0);
    // A later look-up still reads the catalogue, not a saved fallback.
    seed("generic", {{"code", AppError::GenericCode}, {"domain", "keel"}, {"title", "Remote"}});
    EXPECT_EQ(AppError::find(1234, context()).title, "Remote");

    EXPECT_EQ(killSwitch.code, AppError::KillSwitchCode);
    EXPECT_EQ(killSwitch.domain, "keel");
    EXPECT_EQ(killSwitch.appErrorAction(), AppError::AppErrorAction::ShowAdvanceScreen);
    EXPECT_NE(killSwitch.title, "wireguard.error.iks.enabled.title") << "the English text is missing";
    EXPECT_NE(killSwitch.message, "wireguard.error.iks.enabled.message") << "the English text is missing";
}

TEST_F(AppErrorTest, IdsMatchExactlyWhateverCharactersTheyHold) {
    const QStringList ids = {"abc", "aXc", "a_c", "a%",   "%",    "_", "it's",        "say \"hi\"",
                             "a*c", "a?c", "ABC", "abc ", "a\\c", "",  "') OR 1=1 --"};
    for (const QString& id : ids) {
        seed(id, {{"title", "first"}});
    }
    saveAndReopen();
    ASSERT_EQ(rowCount(), ids.size());

    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(AppError::fetchOrInsert(id, context()).title, "first");
        seed(id, {{"title", "second"}});
        RawStore raw(storePath());
        EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError")")).toInt(), ids.size())
            << "no new entry for an id that exists";
    }
    service().saveContext();
    {
        RawStore raw(storePath());
        EXPECT_EQ(
            raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError" WHERE "title" = 'second')")).toInt(),
            ids.size());
    }

    int left = ids.size();
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        AppError::deleteDocument(id, context());
        service().saveContext();
        RawStore raw(storePath());
        EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError")")).toInt(), --left);
        EXPECT_EQ(
            raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError" WHERE "id" = ?)"), {id}).toInt(), 0);
    }
}

TEST_F(AppErrorTest, DeleteRemovesEveryExactDuplicate) {
    ASSERT_TRUE(context().hasStore());
    {
        RawStore raw(storePath());
        for (const char* id : {"dup", "dup", "dup", "dup2", "DUP", "du"}) {
            raw.exec(QStringLiteral(R"(INSERT INTO "AppError" ("id", "code") VALUES (?, 1))"), {QString(id)});
        }
    }

    AppError::deleteDocument("dup", context());
    service().saveContext();

    RawStore raw(storePath());
    EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT group_concat("id", ',') FROM
                                           (SELECT "id" FROM "AppError" ORDER BY "id"))"))
                  .toString(),
              "DUP,du,dup2");
}

TEST_F(AppErrorTest, UpsertMapsEveryDocumentField) {
    const QVariantMap full = {{"domain", "keel"},         {"code", 5043},
                              {"title", "Title"},         {"message", "Message"},
                              {"primary_cta", "Retry"},   {"secondary_cta", "Cancel"},
                              {"action", "troubleshoot"}, {"url", "https://help.example/a"}};
    const QString none = QLatin1String("");
    const struct {
        const char* name;
        std::optional<QVariantMap> data;
        qint64 code;
        QString title;
        QString action;
    } cases[] = {
        {"full", full, 5043, "Title", "troubleshoot"},
        {"no data", std::nullopt, 0, none, none},
        {"empty data", QVariantMap{}, 0, none, none},
        {"no code", QVariantMap{{"title", "T"}}, 0, "T", none},
        {"code as text", QVariantMap{{"code", "5043"}}, 0, none, none},
        {"code as Boolean", QVariantMap{{"code", true}}, 0, none, none},
        {"whole double code", QVariantMap{{"code", 5043.0}}, 5043, none, none},
        {"fractional code", QVariantMap{{"code", 5043.5}}, 0, none, none},
        {"huge double code", QVariantMap{{"code", 1e300}}, 0, none, none},
        {"64-bit code", QVariantMap{{"code", std::numeric_limits<qint64>::min()}},
         std::numeric_limits<qint64>::min(), none, none},
        {"unsigned code past 64 bits", QVariantMap{{"code", std::numeric_limits<quint64>::max()}}, 0, none,
         none},
        {"fields of other kinds", QVariantMap{{"title", 12}, {"action", QStringList{"logout"}}}, 0, none,
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppError::upsert(c.name, c.data, context());
    }
    saveAndReopen();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AppError entry = AppError::fetchOrInsert(c.name, context());
        EXPECT_EQ(entry.id, c.name);
        EXPECT_EQ(entry.code, c.code);
        EXPECT_EQ(entry.title, c.title);
        EXPECT_FALSE(entry.title.isNull());
        EXPECT_EQ(entry.action, c.action);
    }
    const AppError full5043 = AppError::fetchOrInsert("full", context());
    EXPECT_EQ(full5043.domain, "keel");
    EXPECT_EQ(full5043.message, "Message");
    EXPECT_EQ(full5043.primaryCta, "Retry");
    EXPECT_EQ(full5043.secondaryCta, "Cancel");
    EXPECT_EQ(full5043.url, "https://help.example/a");
    EXPECT_EQ(full5043.appErrorAction(), std::nullopt)
        << "a text outside the actions is kept but is no action";
    EXPECT_FALSE(context().hasChanges()) << "look-ups of stored ids insert nothing";
}

TEST(AppErrorAction, ParsesOnlyItsRawValues) {
    using Action = AppError::AppErrorAction;
    const struct {
        const char* raw;
        std::optional<Action> action;
    } cases[] = {
        {"expired", Action::Expired},
        {"support", Action::Support},
        {"show-protocols-screen", Action::ShowProtocolScreen},
        {"show-locations-screen", Action::ShowLocationScreen},
        {"logout", Action::Logout},
        {"show-advance-screen", Action::ShowAdvanceScreen},
        {"troubleshoot", std::nullopt},
        {"Logout", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(AppError::actionFromRawValue(c.raw), c.action);
        if (c.action) {
            EXPECT_EQ(AppError::rawValue(*c.action), c.raw);
        }
    }
}

} // namespace
