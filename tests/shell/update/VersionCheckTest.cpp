// The update check: what the back end offers, what is stored, and when an
// offer counts as forced.
#include "ShellFixture.h"

#include <BackendReply.h>
#include <HarborlineVPNService.h>
#include <VersionComparison.h>

#include <QJsonObject>

#include <gtest/gtest.h>

TEST(CompareVersionsTest, OffersByTheRunningVersion) {
    struct Case {
        const char* offered;
        const char* forcedTill;
        const char* running;
        int result;
    };
    const Case cases[] = {
        {"2.3.10", "2.3.1", "2.3.1", VersionComparison::Forced},   // 10 is newer than 1, by number
        {"2.3.1", "2.3.1", "2.3.1", VersionComparison::UpToDate},
        {"2.3.0", "9.9", "2.3.1", VersionComparison::UpToDate},    // older offers are no update
        {"2.5", "2.3", "2.4", VersionComparison::Optional},
        {"2.5", "2.4", "2.4", VersionComparison::Forced},          // the same as running: forced
        {"2.5", "2.6", "2.4", VersionComparison::Forced},
        {"1.10", "0", "1.9", VersionComparison::Optional},
        {"1.9", "0", "1.10", VersionComparison::UpToDate},
        {"3.5.0", "0", "3.4.0", VersionComparison::Optional},     // no forced version in the reply
        {"3.4.01", "0", "3.4.1", VersionComparison::UpToDate},    // leading zeros count by number
        {"3.4.0", "0", "3.4", VersionComparison::Optional},
        {"", "", "3.4.0", VersionComparison::UpToDate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersions(c.offered, c.forcedTill, c.running), c.result)
            << c.offered << " / " << c.forcedTill << " for " << c.running;
    }
}

class VersionCheckTest : public ShellFixture {
public:
    HarborlineVPNService service() { return HarborlineVPNService(*client, appPreferences(), center); }

    void replyWith(const QJsonObject& body) {
        backend->replyWith(QStringLiteral("/app/latest/version/mac"), BackendReply::wrapped(body));
    }

    // Runs a check and waits for its completion.
    std::optional<ApiResult<CheckUpdateVersionModel>> check(bool silent) {
        std::optional<ApiResult<CheckUpdateVersionModel>> result;
        service().checkVersion(silent, [&result](const ApiResult<CheckUpdateVersionModel>& r) { result = r; });
        EXPECT_TRUE(waitFor([&result] { return result.has_value(); }));
        return result;
    }
};

// The record holds the version that ran the check as the one up to which
// updating is forced: a newer version found now is forced for this version,
// whatever the reply carries besides its three fields.
TEST_F(VersionCheckTest, AReplyIsStoredBeforeItIsPostedAndForcesTheVersionThatRanTheCheck) {
    struct Case {
        const char* name;
        QJsonObject reply;
        int offer;
    };
    const QString notes = QStringLiteral("https://harborline.test/notes");
    const Case cases[] = {
        {"a newer version", {{"device", "mac"}, {"version", "3.5.0"}, {"release_note_url", notes}},
         VersionComparison::Forced},
        {"a field the reply does not define changes nothing",
         {{"device", "mac"}, {"version", "3.5.0"}, {"release_note_url", notes}, {"forced_till_version", "3.3.9"}},
         VersionComparison::Forced},
        {"the same version", {{"device", "mac"}, {"version", "3.4.0"}, {"release_note_url", notes}},
         VersionComparison::UpToDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->clear();
        replyWith(c.reply);
        std::vector<HarborlineVPNService::VersionCheckResponse> posted;
        std::optional<UpdateAvailable> storedWhenPosted;
        const auto observation = center.addObserver(
            QStringLiteral("VersionCheckApiResponded"), [&](const Notification& n) {
                const auto* response = n.objectAs<HarborlineVPNService::VersionCheckResponse>();
                ASSERT_NE(response, nullptr);
                posted.push_back(*response);
                storedWhenPosted = appPreferences().updateAvailable();
            });
        const auto result = check(false);
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->isSuccess()) << result->error().code << " "
                                         << result->error().localizedDescription.toStdString();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_FALSE(posted.front().silent);
        EXPECT_EQ(posted.front().version.version, c.reply.value("version").toString());
        const UpdateAvailable expected{c.reply.value("version").toString(), QString::fromLatin1(RunningVersion), notes};
        EXPECT_EQ(storedWhenPosted, expected) << "observers read the new record";
        const UpdateAvailable stored = appPreferences().updateAvailable();
        EXPECT_EQ(compareVersions(stored.availableVersion, stored.forcedTillVersion, RunningVersion), c.offer);
    }
}

TEST_F(VersionCheckTest, AFailedCheckStoresAndPostsNothing) {
    struct Case {
        const char* name;
        std::function<void(VersionCheckTest&)> arrange;
    };
    const Case cases[] = {
        {"a reply without release notes",
         [](VersionCheckTest& t) { t.replyWith({{"device", "mac"}, {"version", "9.0.0"}}); }},
        {"a server error",
         [](VersionCheckTest& t) { t.backend->failWithStatus(QStringLiteral("/app/latest/version/mac"), 500); }},
        {"a malformed reply",
         [](VersionCheckTest& t) { t.backend->replyMalformed(QStringLiteral("/app/latest/version/mac")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->clear();
        backend->clearScript();
        c.arrange(*this);
        int posts = 0;
        const auto observation =
            center.addObserver(QStringLiteral("VersionCheckApiResponded"), [&posts](const Notification&) { ++posts; });
        const auto result = check(true);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->isSuccess());
        EXPECT_EQ(posts, 0);
        EXPECT_FALSE(defaults->contains(QStringLiteral("AppPreference.updateAvailable")));
    }
}
