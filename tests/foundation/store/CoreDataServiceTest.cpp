#include "StoreFixture.h"

#include "AppError.h"
#include "StoreSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

QVariantList one(const QVariant& value) {
    return {value};
}

TEST_F(StoreFixture, FirstUseMakesTheMissingFolderAndTheCurrentSchema) {
    CoreDataService& store = service();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(storePath()).absolutePath())) << "opened before first use";

    ManagedObjectContext& context = store.managedObjectContext();

    EXPECT_TRUE(context.hasStore());
    EXPECT_TRUE(QFileInfo::exists(storePath()));
    EXPECT_TRUE(context.hasEntity(QStringLiteral("AppError")));
    EXPECT_TRUE(context.hasEntity(QStringLiteral("AppNotification")));
    EXPECT_FALSE(context.hasEntity(QStringLiteral("Other")));
    EXPECT_EQ(&context, &store.managedObjectContext());
    RawStore raw(storePath());
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), StoreSchema::Version);
    EXPECT_TRUE(reports.empty());
}

TEST_F(StoreFixture, TheDataFolderAndItsFilesAreTheOwnersOnly) {
    const QString folder = QFileInfo(storePath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
    const QString loose = QDir(folder).filePath(QStringLiteral("DislikeReasons.json"));
    {
        QFile file(loose);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[]");
    }
    ASSERT_TRUE(QFile::setPermissions(loose, QFileDevice::Permissions(0x6644)));

    service().managedObjectContext();
    service().managedObjectContext().save();

    const auto ownerOnly = [](const QString& path) {
        return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                 QFileDevice::ExeUser);
    };
    EXPECT_EQ(ownerOnly(folder),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        EXPECT_EQ(ownerOnly(file.filePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << file.fileName().toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(storePath()));
}

TEST_F(StoreFixture, SavedChangesSurviveAReopenAndUnsavedOnesDoNot) {
    AppError::upsert(QStringLiteral("saved"), QVariantMap{{"code", 1}}, context());
    service().saveContext();
    AppError::upsert(QStringLiteral("unsaved"), QVariantMap{{"code", 2}}, context());
    EXPECT_TRUE(context().hasChanges());
    closeService();

    RawStore raw(storePath());
    EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT group_concat("id") FROM "AppError")")).toString(), "saved");
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), StoreSchema::Version);
    EXPECT_EQ(AppError::fetchOrInsert(QStringLiteral("saved"), context()).code, 1);
    EXPECT_TRUE(reports.empty()) << "a current store must be reused, not recreated";
}

struct UnusableStore {
    const char* name;
    std::function<void(const QString& path)> make;

    friend void PrintTo(const UnusableStore& store, std::ostream* out) { *out << store.name; }
};

void makeSqlite(const QString& path, const QStringList& statements) {
    RawStore raw(path);
    for (const QString& statement : statements) {
        raw.exec(statement);
    }
}

TEST_F(StoreFixture, AFirstVersionStoreKeepsItsNotificationsAndGainsTheVersionTexts) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storePath()).absolutePath()));
    makeSqlite(storePath(), {R"(CREATE TABLE "AppError" ("objectId" INTEGER PRIMARY KEY, "id" TEXT, "domain" TEXT,
                                  "code" INTEGER NOT NULL DEFAULT 0, "title" TEXT, "message" TEXT, "url" TEXT,
                                  "action" TEXT, "primaryCta" TEXT, "secondaryCta" TEXT))",
                             R"(CREATE TABLE "AppNotification" ("objectId" INTEGER PRIMARY KEY, "id" TEXT,
                                  "title" TEXT, "message" TEXT, "category" TEXT, "type" TEXT, "createdAt" INTEGER,
                                  "ctaPrimaryTitle" TEXT, "ctaPrimaryAction" TEXT, "ctaPrimaryValue" TEXT,
                                  "ctaSecondaryTitle" TEXT, "ctaSecondaryAction" TEXT, "ctaSecondaryValue" TEXT,
                                  "icon" TEXT, "appVersionFrom" REAL NOT NULL DEFAULT 0,
                                  "appVersionTo" REAL NOT NULL DEFAULT 0, "closed" INTEGER NOT NULL DEFAULT 0,
                                  "seen" INTEGER NOT NULL DEFAULT 0, "clicked" INTEGER NOT NULL DEFAULT 0,
                                  "username" TEXT))",
                             R"(INSERT INTO "AppNotification" ("id", "title") VALUES ('n1', 'kept'))",
                             "PRAGMA user_version = 1"});
    ASSERT_TRUE(context().hasStore());
    closeService();
    RawStore raw(storePath());
    EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), StoreSchema::Version);
    EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT "title" FROM "AppNotification")")).toString(), "kept");
    EXPECT_TRUE(raw.scalar(QStringLiteral(R"(SELECT "appVersionFromText" FROM "AppNotification")")).isNull());
    EXPECT_TRUE(reports.empty()) << "an older store is migrated, not moved aside";
}


class UnusableStoreTest : public StoreFixture, public ::testing::WithParamInterface<UnusableStore> {};

TEST_P(UnusableStoreTest, IsMovedAsideReportedOnceAndMadeAnew) {
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    GetParam().make(storePath());
    const QByteArray original = readFile(storePath());
    ASSERT_FALSE(original.isEmpty());

    ManagedObjectContext& context = this->context();

    ASSERT_TRUE(context.hasStore());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().code, StoreError::StoreRecreated);
    EXPECT_EQ(readFile(storePath() + QLatin1String(CoreDataService::MovedAsideSuffix)), original);
    {
        RawStore raw(storePath());
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA user_version")).toInt(), StoreSchema::Version);
        EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError")")).toInt(), 0);
    }
    // The new store works, and nothing more is reported.
    AppError::upsert(QStringLiteral("doc"), QVariantMap{{"code", 5}}, context);
    service().saveContext();
    closeService();
    EXPECT_EQ(AppError::fetchOrInsert(QStringLiteral("doc"), this->context()).code, 5);
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnusableStoreTest,
    ::testing::Values(
        UnusableStore{"NotADatabase",
                      [](const QString& path) {
                          QFile file(path);
                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                          file.write(QByteArray("this is not a database, ").repeated(400));
                      }},
        UnusableStore{"NewerSchemaVersion",
                      [](const QString& path) {
                          makeSqlite(
                              path, {R"(CREATE TABLE "AppError" ("objectId" INTEGER PRIMARY KEY, "id" TEXT))",
                                     "PRAGMA user_version = 99"});
                      }},
        UnusableStore{
            "ForeignTablesWithoutVersion",
            [](const QString& path) {
                makeSqlite(path, {"CREATE TABLE other (x TEXT)", "INSERT INTO other VALUES ('kept')"});
            }},
        UnusableStore{"CurrentVersionMissingAColumn",
                      [](const QString& path) {
                          makeSqlite(path,
                                     {R"(CREATE TABLE "AppError" ("objectId" INTEGER PRIMARY KEY, "id" TEXT,
                                                "domain" TEXT, "code" INTEGER))",
                                      R"(CREATE TABLE "AppNotification" ("objectId" INTEGER PRIMARY KEY))",
                                      "PRAGMA user_version = 2"});
                      }},
        UnusableStore{"TruncatedStore",
                      [](const QString& path) {
                          {
                              CoreDataService writer(path, {}, 0);
                              for (int i = 0; i < 300; ++i) {
                                  AppError::upsert(QStringLiteral("document-%1").arg(i),
                                                   QVariantMap{{"message", QString(200, QLatin1Char('x'))}},
                                                   writer.managedObjectContext());
                              }
                              writer.saveContext();
                          }
                          QFile file(path);
                          ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                          ASSERT_GT(file.size(), 3 * 4096);
                          ASSERT_TRUE(file.resize(2 * 4096));
                      }}),
    [](const ::testing::TestParamInfo<UnusableStore>& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, AStoreLockedByAnotherProcessIsLeftAlone) {
    AppError::upsert(QStringLiteral("kept"), QVariantMap{{"code", 7}}, context());
    service().saveContext();
    closeService();
    const QByteArray before = readFile(storePath());

    {
        RawStore other(storePath());
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        auto blocked = makeService(0);
        EXPECT_FALSE(blocked->managedObjectContext().hasStore());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().code, StoreError::StoreUnavailable);
        EXPECT_FALSE(QFileInfo::exists(storePath() + CoreDataService::MovedAsideSuffix));
        other.exec(QStringLiteral("ROLLBACK"));
    }

    EXPECT_EQ(readFile(storePath()), before);
    EXPECT_EQ(AppError::fetchOrInsert(QStringLiteral("kept"), context()).code, 7);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(StoreFixture, AStoreThatCannotBeMadeIsReportedOnceAndEveryOperationDegrades) {
    // A file where the folder should be: no one, root included, can make it.
    const QString blocker = QFileInfo(storePath()).absolutePath();
    writeFile(blocker, "not a folder");

    ManagedObjectContext& context = this->context();

    EXPECT_FALSE(context.hasStore());
    EXPECT_FALSE(context.hasEntity(QStringLiteral("AppError")));
    AppError::upsert(QStringLiteral("doc"), QVariantMap{{"code", 5}}, context);
    AppError::deleteDocument(QStringLiteral("doc"), context);
    EXPECT_EQ(AppError::find(5, context).title, "Cannot Connect");
    EXPECT_FALSE(context.hasChanges());
    service().saveContext();
    service().managedObjectContext();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().code, StoreError::StoreUnavailable);
}

TEST_F(StoreFixture, ASaveWithoutChangesTouchesNothing) {
    ASSERT_TRUE(context().hasStore());
    AppError::deleteDocument(QStringLiteral("absent"), context());
    EXPECT_FALSE(context().hasChanges());

    // Any access to the store would fail against this lock and be reported.
    RawStore other(storePath());
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    service().saveContext();
    other.exec(QStringLiteral("ROLLBACK"));

    EXPECT_TRUE(reports.empty());
}

TEST_F(StoreFixture, AFailedSaveIsReportedOnceAndItsChangesAreSavedLater) {
    AppError::upsert(QStringLiteral("pending"), QVariantMap{{"code", 3}}, context());
    RawStore reader(storePath());
    reader.exec(QStringLiteral("BEGIN"));
    EXPECT_EQ(reader.scalar(QStringLiteral(R"(SELECT count(*) FROM "AppError")")).toInt(), 0);

    service().saveContext();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().code, StoreError::SaveFailed);
    EXPECT_TRUE(reports.front().description.startsWith("Error in saving managed object: "));
    EXPECT_TRUE(context().hasChanges());

    reader.exec(QStringLiteral("COMMIT"));
    service().saveContext();

    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(reader
                  .scalar(QStringLiteral(R"(SELECT "code" FROM "AppError" WHERE "id" = ?)"),
                          one(QStringLiteral("pending")))
                  .toInt(),
              3);
}

TEST(CoreDataServiceShared, IsReplaceableAndTheCatalogueUsesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HarborlineVPN.sqlite"));
    CoreDataService::setShared(std::make_unique<CoreDataService>(path, CoreDataService::ErrorReporter{}, 0));

    AppError::upsert(QStringLiteral("through-shared"), QVariantMap{{"code", 11}});
    CoreDataService::shared().saveContext();
    CoreDataService::setShared(nullptr);

    {
        RawStore raw(path);
        EXPECT_EQ(raw.scalar(QStringLiteral(R"(SELECT "code" FROM "AppError" WHERE "id" = ?)"),
                             one(QStringLiteral("through-shared")))
                      .toInt(),
                  11);
    }
    // Back to the default store, inside the application's data folder.
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(CoreDataService::shared().storePath().startsWith(QDir(home).filePath("data") + "/"));
    EXPECT_TRUE(CoreDataService::shared().storePath().endsWith("/HarborlineVPN.sqlite"));
}

} // namespace
