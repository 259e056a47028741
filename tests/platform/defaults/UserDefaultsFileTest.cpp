// The file behind the store: kinds surviving a reopen, damaged files,
// concurrent writers.
#include "DefaultsFileFormat.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Same kind and same value, all the way down (QVariant's own == treats 1 and
// 1.0 as equal, which is exactly what must not happen here).
::testing::AssertionResult sameKindAndValue(const QVariant& expected, const QVariant& actual,
                                            const QString& at = {}) {
    if (expected.typeId() != actual.typeId()) {
        return ::testing::AssertionFailure()
               << "at '" << at.toStdString() << "': kind " << expected.typeName() << " became "
               << (actual.typeName() ? actual.typeName() : "nothing");
    }
    switch (expected.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList a = expected.toList();
        const QVariantList b = actual.toList();
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "at '" << at.toStdString() << "': size";
        for (qsizetype i = 0; i < a.size(); ++i) {
            auto r = sameKindAndValue(a.at(i), b.at(i), at + QStringLiteral("[%1]").arg(i));
            if (!r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
    case QMetaType::QVariantMap: {
        const QVariantMap a = expected.toMap();
        const QVariantMap b = actual.toMap();
        if (a.keys() != b.keys())
            return ::testing::AssertionFailure() << "at '" << at.toStdString() << "': keys";
        for (const QString& key : a.keys()) {
            auto r = sameKindAndValue(a.value(key), b.value(key), at + QLatin1Char('.') + key);
            if (!r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
    case QMetaType::Double:
        if (std::isnan(expected.toDouble()) && std::isnan(actual.toDouble()))
            return ::testing::AssertionSuccess();
        [[fallthrough]];
    default:
        if (expected == actual)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "at '" << at.toStdString() << "': " << expected.toString().toStdString() << " became "
               << actual.toString().toStdString();
    }
}

class UserDefaultsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("config/HarborlineVPN/defaults.json")); }

    void writeFile(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& filePath) const {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList asideFiles() const {
        return QFileInfo(path()).dir().entryList(
            {QFileInfo(path()).fileName() + QStringLiteral(".corrupt-*")}, QDir::Files);
    }

    QTemporaryDir dir_;
};

TEST_F(UserDefaultsFileTest, EveryKindSurvivesAReopen) {
    const QDateTime when = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123), Qt::UTC);
    const QVariantList nestedArray{qlonglong(1), QStringLiteral("two"), QVariantList{true, 3.5},
                                   QVariantMap{{QStringLiteral("k"), QByteArray("\x01\x02", 2)}}};
    const QVariantMap nestedDictionary{
        {QStringLiteral("list"), QVariantList{QByteArray("a"), QVariant(qlonglong(-5))}},
        {QStringLiteral("inner"),
         QVariantMap{{QStringLiteral("date"), when}, {QStringLiteral("empty"), QVariantMap{}}}},
        {QStringLiteral("flag"), false},
    };
    struct Case {
        const char* name;
        QVariant value;
        QVariant expected; // the stored form, when it differs from `value`
    };
    const Case cases[] = {
        {"data with NUL bytes", QByteArray("a\0b\0\xff", 5), {}},
        {"empty data", QByteArray(""), {}},
        {"text", QStringLiteral("Grüße, \"world\"\n\t\\"), {}},
        {"empty text", QString(""), {}},
        {"integer", QVariant(qlonglong(42)), {}},
        {"largest integer", QVariant(std::numeric_limits<qlonglong>::max()), {}},
        {"smallest integer", QVariant(std::numeric_limits<qlonglong>::min()), {}},
        {"int is an integer", QVariant(int(7)), QVariant(qlonglong(7))},
        {"unsigned is an integer", QVariant(uint(4000000000u)), QVariant(qlonglong(4000000000LL))},
        {"double", QVariant(0.1), {}},
        {"whole double stays a double", QVariant(2.0), {}},
        {"tiny double", QVariant(1e-300), {}},
        {"negative double", QVariant(-12345.678), {}},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), {}},
        {"not a number", QVariant(std::nan("")), {}},
        {"float is a double", QVariant(1.5f), QVariant(1.5)},
        {"true", QVariant(true), {}},
        {"false", QVariant(false), {}},
        {"date with milliseconds", when, {}},
        {"local date is kept as the same instant", when.toOffsetFromUtc(3600), when},
        {"empty array", QVariantList{}, {}},
        {"nested array", nestedArray, {}},
        {"text list is an array", QStringList{QStringLiteral("a"), QStringLiteral("b")},
         QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        {"array with null placeholder",
         QVariantList{QByteArray("{}"), UserDefaults::nullPlaceholder(), QByteArray("[]")},
         {}},
        {"empty dictionary", QVariantMap{}, {}},
        {"nested dictionary", nestedDictionary, {}},
    };
    {
        UserDefaults store(path());
        for (const Case& c : cases)
            store.set(QString::fromUtf8(c.name), c.value);
    }
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.keys().size(), static_cast<qsizetype>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant expected = c.expected.isValid() ? c.expected : c.value;
        EXPECT_TRUE(sameKindAndValue(expected, reopened.object(QString::fromUtf8(c.name))));
    }
    EXPECT_TRUE(asideFiles().isEmpty());
}

TEST_F(UserDefaultsFileTest, RemovalsAndClearArePersisted) {
    {
        UserDefaults store(path());
        store.setString(QStringLiteral("a"), QStringLiteral("1"));
        store.setString(QStringLiteral("b"), QStringLiteral("2"));
        store.setString(QStringLiteral("c"), QStringLiteral("3"));
        store.remove(QStringLiteral("a"));
        store.set(QStringLiteral("b"), QVariant());
        store.set(QStringLiteral("c"), UserDefaults::nullPlaceholder());
    }
    EXPECT_TRUE(UserDefaults(path()).keys().isEmpty());
    {
        UserDefaults store(path());
        store.setInteger(QStringLiteral("d"), 4);
        store.clear();
    }
    EXPECT_TRUE(UserDefaults(path()).keys().isEmpty());
}

TEST_F(UserDefaultsFileTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    QByteArray good;
    {
        UserDefaults store(path());
        store.setString(QStringLiteral("name"), QStringLiteral("value"));
        store.setData(QStringLiteral("blob"), QByteArray("0123456789"));
        store.synchronize();
        good = readFile(path());
    }
    ASSERT_FALSE(good.isEmpty());
    QByteArray wrongFormat = good;
    wrongFormat.replace("HarborlineVPN user defaults", "something else");
    QByteArray unknownKind = good;
    unknownKind.replace("\"text\"", "\"texte\"");
    QByteArray badInteger = good;
    badInteger.replace("\"text\": \"value\"", "\"integer\": \"12x\"");
    QByteArray badBase64 = good;
    badBase64.replace(QByteArray("0123456789").toBase64(), "!!!!");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"empty", QByteArray()},
        {"not JSON", QByteArray("\x00\x01garbage", 9)},
        {"JSON of another format", wrongFormat},
        {"unknown kind", unknownKind},
        {"bad integer", badInteger},
        {"bad base64", badBase64},
        {"top-level null placeholder", QByteArray(R"({"format":"HarborlineVPN user defaults","version":1,)"
                                                  R"("values":{"k":{"null":null}}})")},
        {"version from the future",
         QByteArray(R"({"format":"HarborlineVPN user defaults","version":2,"values":{}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& aside : asideFiles())
            QFile::remove(QFileInfo(path()).dir().filePath(aside));
        writeFile(c.bytes);
        {
            UserDefaults store(path());
            EXPECT_TRUE(store.keys().isEmpty());
            EXPECT_FALSE(store.string(QStringLiteral("name")).has_value());
            EXPECT_FALSE(QFile::exists(path()));
            const QStringList aside = asideFiles();
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(readFile(QFileInfo(path()).dir().filePath(aside.first())), c.bytes);
            store.setString(QStringLiteral("after"), QStringLiteral("works"));
        }
        UserDefaults reopened(path());
        EXPECT_EQ(reopened.string(QStringLiteral("after")), QStringLiteral("works"));
        EXPECT_EQ(reopened.keys(), QStringList{QStringLiteral("after")});
    }
}

TEST_F(UserDefaultsFileTest, ConcurrentWritersLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeysEach = 40;
    {
        UserDefaults store(path());
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([&store, t] {
                for (int i = 0; i < kKeysEach; ++i) {
                    const QString key = QStringLiteral("t%1.k%2").arg(t).arg(i);
                    store.setInteger(key, t * 1000 + i);
                    // A reader in the middle of writers sees whole values only.
                    EXPECT_EQ(store.integer(key), t * 1000 + i);
                }
            });
        }
        for (auto& writer : writers)
            writer.join();
    }
    UserDefaults reopened(path());
    ASSERT_EQ(reopened.keys().size(), kThreads * kKeysEach);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeysEach; ++i) {
            EXPECT_EQ(reopened.integer(QStringLiteral("t%1.k%2").arg(t).arg(i)), t * 1000 + i);
        }
    }
}

TEST_F(UserDefaultsFileTest, ChangesAreInTheStoreAtOnceAndInTheFileAfterSynchronize) {
    UserDefaults store(path());
    // A large value beside small ones, as the cached location list is.
    QVariantList large;
    for (int i = 0; i < 20000; ++i)
        large.append(QStringLiteral("row %1 with some text to make it long").arg(i));
    store.set(QStringLiteral("large"), large);
    for (int i = 0; i < 200; ++i) {
        store.setInteger(QStringLiteral("counter"), i);
        EXPECT_EQ(store.integer(QStringLiteral("counter")), i) << "readers see a change at once";
        // Whatever the file holds meanwhile is whole: an old or a new state.
        const QByteArray bytes = readFile(path());
        if (!bytes.isEmpty()) {
            QString error;
            EXPECT_TRUE(DefaultsFileFormat::decode(bytes, &error).has_value()) << error.toStdString();
        }
    }
    store.synchronize();
    UserDefaults reader(path());
    EXPECT_EQ(reader.integer(QStringLiteral("counter")), 199);
    EXPECT_EQ(reader.array(QStringLiteral("large")).value_or(QVariantList()).size(), large.size());
    store.remove(QStringLiteral("large"));
    store.synchronize();
    EXPECT_FALSE(UserDefaults(path()).contains(QStringLiteral("large")));
    EXPECT_TRUE(asideFiles().isEmpty());
    // An in-memory store has nothing to wait for.
    UserDefaults memory;
    memory.setInteger(QStringLiteral("x"), 1);
    memory.synchronize();
    EXPECT_EQ(memory.integer(QStringLiteral("x")), 1);
}

TEST(UserDefaultsStandard, LivesBelowTheTestHomeAndCanBeReplaced) {
    const QString home = qEnvironmentVariable("HARBORLINEVPN_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(UserDefaults::standardFilePath().startsWith(home + QLatin1Char('/')));
    EXPECT_EQ(UserDefaults::standard().filePath(), UserDefaults::standardFilePath());

    auto replacement = std::make_shared<UserDefaults>();
    UserDefaults::setStandard(replacement);
    EXPECT_EQ(&UserDefaults::standard(), replacement.get());
    UserDefaults::standard().setBoolean(QStringLiteral("flag"), true);
    EXPECT_TRUE(replacement->boolean(QStringLiteral("flag")));
    EXPECT_TRUE(replacement->filePath().isEmpty());
    UserDefaults::setStandard(nullptr);
    EXPECT_EQ(UserDefaults::standard().filePath(), UserDefaults::standardFilePath());
}

} // namespace

TEST_F(UserDefaultsFileTest, StaleCopiesOfInterruptedSavesAreRemovedAtLoad) {
    {
        UserDefaults store(path());
        store.setString(QStringLiteral("kept"), QStringLiteral("value"));
    }
    const QDir folder = QFileInfo(path()).dir();
    const QString name = QFileInfo(path()).fileName();
    struct Copy {
        QString file;
        int ageSeconds;
        bool removed;
    };
    const Copy copies[] = {
        {name + ".Ab12Cd", 3600, true},                     // left by a killed writer
        {name + ".xYz789", 2 * UserDefaults::StaleTemporaryCopySeconds, true},
        {name + ".Qw34Er", 1, false},                       // a save that may still be running
        {name + ".corrupt-20240101-000000000", 3600, false}, // a damaged file kept for inspection
        {name + ".toolong1", 3600, false},
        {"other.json.Ab12Cd", 3600, false},
    };
    for (const Copy& c : copies) {
        QFile file(folder.filePath(c.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"partial\":");
        file.flush();
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime);
    }
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.string(QStringLiteral("kept")), QStringLiteral("value"));
    for (const Copy& c : copies)
        EXPECT_EQ(QFile::exists(folder.filePath(c.file)), !c.removed) << c.file.toStdString();
}
