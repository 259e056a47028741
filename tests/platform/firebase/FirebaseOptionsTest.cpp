#include "FirebaseOptions.h"
#include "FirebaseRestAuth.h"

#include <gtest/gtest.h>

namespace {

BundleInfo bundle(const char* environment, const char* apiKey = "key") {
    return BundleInfo({{BundleInfo::BuildEnvironmentKey, environment},
                       {FirebaseOptions::AuthHostKey, "auth.example"},
                       {FirebaseOptions::TokenHostKey, "token.example"},
                       {FirebaseOptions::FirestoreHostKey, "store.example"},
                       {FirebaseOptions::ProjectIdKey, "project"},
                       {FirebaseOptions::ApiKeyKey, apiKey}});
}

QProcessEnvironment withBase(const char* base) {
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(FirebaseOptions::BaseUrlVariable), QString::fromLatin1(base));
    return environment;
}

TEST(FirebaseOptionsTest, OnlyADevelopmentBuildTakesAnHttpsBaseAddressFromTheEnvironment) {
    const struct {
        const char* environment;
        const char* base;
        const char* firestoreHost;
        const char* authHost;
    } cases[] = {
        {"development", "https://127.0.0.1:9443", "127.0.0.1:9443", "127.0.0.1:9443"},
        {"production", "https://127.0.0.1:9443", "store.example", "auth.example"},
        {"development", "http://127.0.0.1:9443", "store.example", "auth.example"},
        {"development", "https://127.0.0.1:9443/path", "store.example", "auth.example"},
        {"development", "https://user@127.0.0.1", "store.example", "auth.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.base);
        const FirebaseOptions options = FirebaseOptions::fromBundle(bundle(c.environment), withBase(c.base));
        EXPECT_EQ(options.firestoreHost(), QString::fromLatin1(c.firestoreHost));
        EXPECT_EQ(options.authHost(), QString::fromLatin1(c.authHost));
    }
    EXPECT_FALSE(FirebaseOptions::fromBundle(bundle("production", ""), {}).isComplete()) << "no key, no Firebase";
    EXPECT_TRUE(FirebaseOptions::fromBundle(bundle("production"), {}).isComplete());
}

TEST(FirebaseOptionsTest, PathSegmentsArePercentEncodedOneByOne) {
    const FirebaseOptions options(QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("s:1"), QStringLiteral("p"),
                                  QStringLiteral("k&x"));
    EXPECT_EQ(options.documentsUrl({QStringLiteral("users"), QStringLiteral("a b/c?d#e"), QStringLiteral("x%")})
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://s:1/v1/projects/p/databases/(default)/documents/users/a%20b%2Fc%3Fd%23e/x%25"));
    EXPECT_EQ(options.signInUrl().toString(QUrl::FullyEncoded),
              QStringLiteral("https://a/v1/accounts:signInWithCustomToken?key=k%26x"));
}

TEST(FirebaseRestAuthTest, TheUserIdComesFromTheIdTokensClaims) {
    const auto token = [](const QByteArray& claims) {
        return QStringLiteral("e30.") +
               QString::fromLatin1(claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
               QStringLiteral(".sig");
    };
    EXPECT_EQ(FirebaseRestAuth::uidOfIdToken(token(R"({"user_id":"u1","sub":"other"})")), QStringLiteral("u1"));
    EXPECT_EQ(FirebaseRestAuth::uidOfIdToken(token(R"({"sub":"u2"})")), QStringLiteral("u2"));
    EXPECT_EQ(FirebaseRestAuth::uidOfIdToken(token("not json")), QString());
    EXPECT_EQ(FirebaseRestAuth::uidOfIdToken(QStringLiteral("two.parts")), QString());
}

} // namespace
