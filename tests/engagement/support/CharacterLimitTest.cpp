// The support text's limit counts what the user sees as one character.
#include <CharacterLimit.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

QString repeated(const QString& unit, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

TEST(CharacterLimitTest, CountsAndCutsGraphemesNotCodeUnits) {
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one emoji, 8 units
    const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");                          // emoji + skin tone
    const QString accented = QStringLiteral("e\u0301");                                     // e + combining acute
    struct Case {
        const char* name;
        QString unit;
    };
    const std::vector<Case> cases{{"ascii", QStringLiteral("a")}, {"family emoji", family},
                                  {"modified emoji", thumb},      {"combining mark", accented},
                                  {"CJK", QStringLiteral("\u6F22")}};
    for (const Case& c : cases) {
        const QString atLimit = repeated(c.unit, 1500);
        EXPECT_EQ(CharacterLimit::length(atLimit), 1500) << c.name;
        const CharacterLimit::Result kept = CharacterLimit::apply(atLimit, 1500);
        EXPECT_FALSE(kept.exceeded) << c.name;
        EXPECT_EQ(kept.text, atLimit) << c.name;

        const CharacterLimit::Result cut = CharacterLimit::apply(atLimit + c.unit, 1500);
        EXPECT_TRUE(cut.exceeded) << c.name;
        EXPECT_EQ(cut.text, atLimit) << c.name << ": a character was split or lost";
    }
}

TEST(CharacterLimitTest, TruncatedEdges) {
    const QString text = QStringLiteral("ab\U0001F600c");
    EXPECT_EQ(CharacterLimit::truncated(text, 0), QString());
    EXPECT_EQ(CharacterLimit::truncated(text, -3), QString());
    EXPECT_EQ(CharacterLimit::truncated(text, 3), QStringLiteral("ab\U0001F600"));
    EXPECT_EQ(CharacterLimit::truncated(text, 4), text);
    EXPECT_EQ(CharacterLimit::truncated(text, 40), text);
    EXPECT_EQ(CharacterLimit::truncated(QString(), 5), QString());
}

} // namespace
