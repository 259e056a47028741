// Which recovery values the error alert opens: one whole http(s) link, and
// nothing else.
#include "AlertError.h"
#include "EngineError.h"
#include "RequestError.h"

#include <gtest/gtest.h>

TEST(AlertErrorTest, RecoveryLinkIsOnlyAWholeWebLink) {
    struct Case {
        const char* name;
        QVariant value;
        std::optional<QString> link;
    };
    const Case cases[] = {
        {"https link", QStringList{"https://help.harborlinevpn.com/a?b=c"},
         "https://help.harborlinevpn.com/a?b=c"},
        {"http link, first of several", QVariantList{"http://example.com/x", "ignored"},
         "http://example.com/x"},
        {"words around the link", QStringList{"Visit https://example.com now"}, std::nullopt},
        {"trailing space", QStringList{"https://example.com "}, std::nullopt},
        {"file link", QStringList{"file:///etc/passwd"}, std::nullopt},
        {"script link", QStringList{"javascript:alert(1)"}, std::nullopt},
        {"custom scheme", QStringList{"b2bvolix://callback"}, std::nullopt},
        {"no host", QStringList{"https://"}, std::nullopt},
        {"plain words", QStringList{"Try again later"}, std::nullopt},
        {"empty list", QStringList{}, std::nullopt},
        {"a text, not a list", QString("https://example.com"), std::nullopt},
        {"a list with a number", QVariantList{42}, std::nullopt},
        {"absent", QVariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertError error;
        if (c.value.isValid())
            error.userInfo.insert(AlertError::RecoveryAttempterKey, c.value);
        const std::optional<QUrl> link = error.recoveryLink();
        EXPECT_EQ(link.has_value(), c.link.has_value());
        if (link && c.link) {
            EXPECT_EQ(link->toString(), *c.link);
        }
    }
}

TEST(AlertErrorTest, OptionsAndSuggestionOnlyFromTexts) {
    AlertError error;
    error.userInfo.insert(AlertError::RecoveryOptionsKey, QVariantList{"Retry", 3});
    error.userInfo.insert(AlertError::RecoverySuggestionKey, 5);
    EXPECT_TRUE(error.recoveryOptions().isEmpty());
    EXPECT_FALSE(error.recoverySuggestion().has_value());
}

TEST(AlertErrorTest, CarriesTheEnginesAndTheBackEndsErrors) {
    const AlertError fromEngine = AlertError::from(EngineError::accountExpired());
    EXPECT_EQ(fromEngine.code, 701);
    RequestError request;
    request.domain = "HarborlineVPNError";
    request.code = 1046;
    request.localizedDescription = "Not migrated";
    const AlertError fromRequest = AlertError::from(request);
    EXPECT_EQ(fromRequest.domain, "HarborlineVPNError");
    EXPECT_EQ(fromRequest.code, 1046);
    EXPECT_EQ(fromRequest.localizedDescription, "Not migrated");
}
