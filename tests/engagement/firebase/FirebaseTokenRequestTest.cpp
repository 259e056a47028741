// The Firebase token request against the local fake back end: the token is
// read from the body of the reply envelope, and the back end's refusals
// reach the caller as errors.
#include "AuthFixture.h"
#include "FirebaseTokenRequest.h"

#include <BackendPaths.h>
#include <BackendReply.h>
#include <DemoAccounts.h>

namespace {

const QString kTokenPath = BackendPaths::api("/user/firestoretoken/v3");

class FirebaseTokenRequestTest : public AuthFixture {
protected:
    struct Answer {
        std::optional<QString> token;
        std::optional<ReportedError> error;
    };

    Answer request() {
        std::optional<Answer> answer;
        FirebaseTokenRequest::overNetworking(&networking())(
            QString::fromLatin1(DemoAccounts::Uuid), QString::fromLatin1(DemoAccounts::VpnUsername),
            [&answer](const std::optional<QString>& token, const std::optional<ReportedError>& error) {
                answer = Answer{token, error};
            });
        EXPECT_TRUE(waitFor([&answer] { return answer.has_value(); }));
        return answer.value_or(Answer{});
    }
};

TEST_F(FirebaseTokenRequestTest, TheTokenIsTheBodyOfTheBackEndsEnvelope) {
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    const Answer answer = request();
    ASSERT_FALSE(answer.error) << answer.error->description.toStdString();
    ASSERT_TRUE(answer.token);
    EXPECT_FALSE(answer.token->isEmpty());
    EXPECT_EQ(backend->requestsTo(kTokenPath).size(), 1);
}

TEST_F(FirebaseTokenRequestTest, RefusalsAndUnreadableRepliesAreErrors) {
    struct Case {
        const char* name;
        std::function<void(FakeBackend&)> script;
        std::optional<qint64> code;
    };
    const std::vector<Case> cases{
        {"an error header", [](FakeBackend& b) { b.failWithCode(kTokenPath, 1422, QStringLiteral("no")); }, 1422},
        {"an empty token",
         [](FakeBackend& b) { b.replyWith(kTokenPath, BackendReply::envelope(QJsonObject{{"token", ""}})); }, -1},
        {"the token outside the body",
         [](FakeBackend& b) { b.replyWith(kTokenPath, BackendReply::bare(QJsonObject{{"token", "t"}})); }, {}},
        {"a server error", [](FakeBackend& b) { b.failWithStatus(kTokenPath, 500); }, {}},
    };
    storeSession(QString::fromLatin1(DemoAccounts::Email), QString::fromLatin1(DemoAccounts::VpnUsername),
                 QString::fromLatin1(DemoAccounts::VpnPassword));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->clearScript();
        c.script(*backend);
        const Answer answer = request();
        EXPECT_FALSE(answer.token);
        ASSERT_TRUE(answer.error);
        if (c.code) {
            EXPECT_EQ(answer.error->code, *c.code);
        }
    }
}

} // namespace
