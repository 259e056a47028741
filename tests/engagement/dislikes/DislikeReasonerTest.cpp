// The dislike reasons store over a temporary data folder: the JSON form of
// a reason, the first copy of the built-in list, a corrupt copy, saves.
#include <DislikeReasoner.h>
#include <ErrorSending.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RecordingErrors final : public ErrorSending {
public:
    void setUser(const std::optional<ErrorReportUser>&) override {}
    QString captureError(const ReportedError& error, const ErrorReportScope&) override {
        errors.push_back(error);
        return {};
    }
    QString captureMessage(const QString&, const ErrorReportScope&) override { return {}; }
    ErrorReportScope getScope() override { return {}; }

    std::vector<ReportedError> errors;
};

using Action = DislikeReason::Action;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

const QByteArray kBuiltIn = R"([{"title":"Slow","subtitle":"s","placeholder":"p","isReasonRequired":false,"action":"switch_server","slug":"slow"}])";

class DislikeReasonerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        storage.folder = dir.filePath(QStringLiteral("data/com.example.harborline"));
        storage.builtInList = dir.filePath(QStringLiteral("built-in.json"));
        storage.errors = ErrorSender(errors);
        ASSERT_TRUE(writeFile(storage.builtInList, kBuiltIn));
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
    DislikeReasoner::Storage storage;
};

TEST(DislikeReasonTest, DecodesOptionalKeysAndRefusesMissingRequiredOnes) {
    struct Case {
        const char* name;
        QByteArray json;
        bool decodes;
        Action action;
        QString slug;
    };
    const QByteArray base = R"("title":"T","subtitle":"S","placeholder":"P","isReasonRequired":true)";
    const std::vector<Case> cases{
        {"all keys", "[{" + base + R"(,"action":"live_chat","slug":"x"}])", true, Action::LiveChat, "x"},
        {"no action, no slug", "[{" + base + "}]", true, Action::Default, ""},
        {"unknown action", "[{" + base + R"(,"action":"reboot"}])", true, Action::Default, ""},
        {"no title", R"([{"subtitle":"S","placeholder":"P","isReasonRequired":true}])", false, {}, {}},
        {"no subtitle", R"([{"title":"T","placeholder":"P","isReasonRequired":true}])", false, {}, {}},
        {"no placeholder", R"([{"title":"T","subtitle":"S","isReasonRequired":true}])", false, {}, {}},
        {"no isReasonRequired", R"([{"title":"T","subtitle":"S","placeholder":"P"}])", false, {}, {}},
        {"required flag as text", R"([{"title":"T","subtitle":"S","placeholder":"P","isReasonRequired":"yes"}])",
         false, {}, {}},
        {"one bad element spoils the list", "[{" + base + "},{}]", false, {}, {}},
        {"top level object", "{" + base + "}", false, {}, {}},
        {"not JSON", "[{", false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto list = DislikeReason::listFromJson(c.json);
        ASSERT_EQ(list.has_value(), c.decodes) << c.name;
        if (!c.decodes)
            continue;
        ASSERT_EQ(list->size(), 1) << c.name;
        EXPECT_EQ(list->first().action, c.action) << c.name;
        EXPECT_EQ(list->first().slug, c.slug) << c.name;
        EXPECT_TRUE(list->first().isReasonRequired) << c.name;
    }
    const auto empty = DislikeReason::listFromJson("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(DislikeReasonTest, EncodesAllKeysInTheirOrderWithActionsAsRawTexts) {
    DislikeReason reason{QStringLiteral("A \"quoted\" title"), QStringLiteral("s"), QStringLiteral("p"), true,
                         Action::SwitchWireGuard, QString()};
    EXPECT_EQ(reason.toJson(), QByteArray(R"({"title":"A \"quoted\" title","subtitle":"s","placeholder":"p",)"
                                          R"("isReasonRequired":true,"action":"switch_to_wireguard","slug":""})"));
    for (Action action : {Action::Default, Action::SwitchServer, Action::ShowAppErrors, Action::SwitchWireGuard,
                          Action::Skip, Action::LiveChat, Action::SubscriptionStatus}) {
        reason.action = action;
        const auto back = DislikeReason::listFromJson(DislikeReason::listToJson({reason}));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->first(), reason) << DislikeReason::rawValue(action).toStdString();
    }
}

TEST(DislikeReasonTest, TheShippedListDecodes) {
    QFile shipped(QString::fromLatin1(DislikeReasoner::BuiltInList));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const auto reasons = DislikeReason::listFromJson(shipped.readAll());
    ASSERT_TRUE(reasons.has_value());
    EXPECT_FALSE(reasons->isEmpty());
}

TEST_F(DislikeReasonerTest, TheFirstLoadCreatesTheFolderAndCopiesTheBuiltInList) {
    ASSERT_FALSE(QDir(storage.folder).exists());
    const auto reasons = DislikeReasoner::load(storage);
    ASSERT_TRUE(reasons.has_value());
    ASSERT_EQ(reasons->size(), 1);
    EXPECT_EQ(reasons->first().title, QStringLiteral("Slow"));
    EXPECT_EQ(reasons->first().action, Action::SwitchServer);
    EXPECT_EQ(DislikeReason::listFromJson(readFile(storage.filePath())), reasons);
    EXPECT_TRUE(errors->errors.empty());

    // From now on the copy is read, not the built-in list.
    ASSERT_TRUE(writeFile(storage.builtInList, "[]"));
    EXPECT_EQ(DislikeReasoner::load(storage), reasons);
}

TEST_F(DislikeReasonerTest, SaveThenLoadGivesTheSavedList) {
    const QList<DislikeReason> saved{
        {QStringLiteral("Drops"), QStringLiteral("s1"), QStringLiteral("p1"), false, Action::Skip, QStringLiteral("a")},
        {QStringLiteral("Ads"), QStringLiteral("s2"), QStringLiteral("p2"), true, Action::SubscriptionStatus, {}},
    };
    ASSERT_TRUE(DislikeReasoner::save(saved, storage));
    EXPECT_TRUE(readFile(storage.filePath()).contains(R"("action":"subscription_status")"));
    EXPECT_EQ(DislikeReasoner::load(storage), saved);
    ASSERT_TRUE(DislikeReasoner::save({}, storage));
    const auto empty = DislikeReasoner::load(storage);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(errors->errors.empty());
}

// A copy that no longer decodes used to fail every later load until the
// next remote change; now it is reported once and replaced.
TEST_F(DislikeReasonerTest, ACorruptCopyIsReportedAndReplacedByTheBuiltInList) {
    ASSERT_TRUE(QDir().mkpath(storage.folder));
    ASSERT_TRUE(writeFile(storage.filePath(), R"([{"title":"half"}])"));
    const auto reasons = DislikeReasoner::load(storage);
    ASSERT_TRUE(reasons.has_value());
    EXPECT_EQ(reasons->first().slug, QStringLiteral("slow"));
    ASSERT_EQ(errors->errors.size(), 1u);
    EXPECT_EQ(errors->errors.front().domain, QString::fromLatin1(DislikeReasoner::ErrorDomain));
    EXPECT_EQ(DislikeReasoner::load(storage), reasons);
    EXPECT_EQ(errors->errors.size(), 1u);
}

TEST_F(DislikeReasonerTest, WithoutAnyListThereIsNothingAndNoReport) {
    ASSERT_TRUE(QFile::remove(storage.builtInList));
    EXPECT_FALSE(DislikeReasoner::load(storage).has_value());
    EXPECT_TRUE(errors->errors.empty());
    EXPECT_FALSE(QFile::exists(storage.filePath()));
}

TEST_F(DislikeReasonerTest, AWriteThatCannotHappenIsReported) {
    // The data folder's place is taken by a file.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("data")), "not a folder"));
    const QList<DislikeReason> reasons{{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("p"), false, {}, {}}};
    EXPECT_FALSE(DislikeReasoner::save(reasons, storage));
    ASSERT_EQ(errors->errors.size(), 1u);
    EXPECT_FALSE(DislikeReasoner::load(storage).has_value());
    EXPECT_EQ(errors->errors.size(), 2u);
}

} // namespace
