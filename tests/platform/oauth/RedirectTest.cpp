#include "GrantFixture.h"

#include <QRegularExpression>

#include <ostream>
#include <vector>

namespace {

using Kind = OAuth2Error::Kind;

struct RedirectCase {
    const char* name;
    // Relative to the attempt's redirect URI unless `address` is given.
    const char* query;
    const char* address = nullptr;
    // Success with this code, or failure of this kind.
    const char* code = nullptr;
    Kind failure = Kind::Cancelled;
    // Whether the attempt still waits afterwards.
    bool stillWaiting = false;
};

const std::vector<RedirectCase> kRedirects = {
    {"code by name, state last", "code=the-code&state={state}", nullptr, "the-code"},
    {"code by name, state first", "state={state}&code=the-code", nullptr, "the-code"},
    {"code by name, other items after it", "state={state}&code=the-code&session_state=xyz&iss=a", nullptr,
     "the-code"},
    {"percent-encoded code", "state={state}&code=a%2Bb%2Fc%3D", nullptr, "a+b/c="},
    {"wrong state", "code=the-code&state=not-the-state", nullptr, nullptr, Kind::InvalidState},
    {"no state", "code=the-code", nullptr, nullptr, Kind::InvalidState},
    {"state twice", "state={state}&state={state}&code=the-code", nullptr, nullptr, Kind::InvalidState},
    {"error parameter", "state={state}&error=access_denied&error_description=User%20declined", nullptr,
     nullptr, Kind::AuthorizationRejected},
    {"error parameter beside a code", "state={state}&code=the-code&error=server_error", nullptr, nullptr,
     Kind::AuthorizationRejected},
    {"no code", "state={state}", nullptr, nullptr, Kind::MissingCode},
    {"empty code", "state={state}&code=", nullptr, nullptr, Kind::MissingCode},
    {"code twice", "state={state}&code=one&code=two", nullptr, nullptr, Kind::MissingCode},
    {"foreign scheme", "state={state}&code=the-code", "https://signin.example.test/callback", nullptr,
     Kind::InvalidRedirectURI, true},
    {"foreign host", "state={state}&code=the-code", "b2bvolix://evil.example.test/callback", nullptr,
     Kind::InvalidRedirectURI, true},
    {"foreign path", "state={state}&code=the-code", "b2bvolix://signin.example.test/callback/more", nullptr,
     Kind::InvalidRedirectURI, true},
    {"foreign port", "state={state}&code=the-code", "b2bvolix://signin.example.test:8443/callback", nullptr,
     Kind::InvalidRedirectURI, true},
    {"user information", "state={state}&code=the-code", "b2bvolix://someone@signin.example.test/callback",
     nullptr, Kind::InvalidRedirectURI, true},
};

void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.name;
}

class RedirectTest : public GrantFixture, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RedirectTest, IsCheckedAgainstTheAttempt) {
    const RedirectCase& c = GetParam();
    auto grant = makeGrant();
    std::vector<OAuth2Result<OAuth2AuthorizationCode>> heard;
    const QUrl authorize = grant->requestAuthorizationCode(
        [&](const OAuth2Result<OAuth2AuthorizationCode>& r) { heard.push_back(r); });

    QUrl redirect = redirectFor(authorize, QString::fromLatin1(c.query));
    if (c.address) {
        const QString query = redirect.query(QUrl::FullyEncoded);
        redirect = QUrl(QString::fromLatin1(c.address));
        redirect.setQuery(query, QUrl::StrictMode);
    }
    const auto result = grant->handleRedirectURL(redirect);

    if (c.code) {
        ASSERT_TRUE(result.isSuccess());
        EXPECT_EQ(result.value().code, QString::fromLatin1(c.code));
        EXPECT_EQ(result.value().redirectUri, QString::fromLatin1(RedirectUri));
        EXPECT_EQ(result.value().redirectUrl, redirect);
    } else {
        ASSERT_FALSE(result.isSuccess());
        EXPECT_EQ(kindName(result.error().kind()), kindName(c.failure));
    }
    EXPECT_EQ(grant->isAuthorizing(), c.stillWaiting);
    if (c.stillWaiting) {
        EXPECT_TRUE(heard.empty());
        // The real redirect is still accepted after a foreign one was refused.
        EXPECT_TRUE(grant->handleRedirectURL(redirectFor(authorize, QStringLiteral("state={state}&code=x")))
                        .isSuccess());
    } else {
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard.front().isSuccess(), result.isSuccess());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RedirectTest, ::testing::ValuesIn(kRedirects),
                         [](const ::testing::TestParamInfo<RedirectCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

using AttemptTest = GrantFixture;

TEST_F(AttemptTest, TheServersErrorIsPassedOn) {
    auto grant = makeGrant();
    const QUrl authorize = grant->requestAuthorizationCode({});
    const auto result = grant->handleRedirectURL(redirectFor(
        authorize, QStringLiteral("state={state}&error=access_denied&error_description=Declined")));
    ASSERT_FALSE(result.isSuccess());
    EXPECT_EQ(result.error().serverError(), QStringLiteral("access_denied"));
    EXPECT_EQ(result.error().description(), QStringLiteral("Declined"));
}

TEST_F(AttemptTest, ARedirectIsAcceptedOnlyOnce) {
    auto grant = makeGrant();
    const QUrl authorize = grant->requestAuthorizationCode({});
    const QUrl redirect = redirectFor(authorize, QStringLiteral("state={state}&code=abc"));
    EXPECT_TRUE(grant->handleRedirectURL(redirect).isSuccess());
    const auto replay = grant->handleRedirectURL(redirect);
    ASSERT_FALSE(replay.isSuccess());
    EXPECT_EQ(replay.error().kind(), Kind::NotAuthorizing);
}

// Every callback is heard once: replaced, aborted, or the grant destroyed.
TEST_F(AttemptTest, AnEndedAttemptIsHeardAsCancelled) {
    std::vector<Kind> heard;
    auto record = [&](const OAuth2Result<OAuth2AuthorizationCode>& r) {
        heard.push_back(r.isSuccess() ? Kind::NotAuthorizing : r.error().kind());
    };
    auto grant = makeGrant();
    grant->requestAuthorizationCode(record);
    grant->requestAuthorizationCode(record); // replaces the first
    grant->abortAuthorization();
    grant->requestAuthorizationCode(record);
    grant.reset();
    EXPECT_EQ(heard, (std::vector<Kind>{Kind::Cancelled, Kind::Cancelled, Kind::Cancelled}));
}

} // namespace
