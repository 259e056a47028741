// The application's countries file: rank, P2P and quantum-resistant flags.
#include <CountryAttributes.h>

#include <gtest/gtest.h>

TEST(CountryAttributesTest, ReadsEntriesWithDefaultsForWhatIsLeftOut) {
    QString error;
    const auto attributes = CountryAttributes::parse(
        R"([{"code": "us", "priority": 100, "p2p": true, "quantum_resistant": true}, {"code": "MX"}])",
        &error);
    ASSERT_TRUE(attributes.has_value()) << error.toStdString();
    EXPECT_EQ(attributes->entry(QStringLiteral("US")), (CountryAttributes::Entry{100, true, true}));
    EXPECT_EQ(attributes->entry(QStringLiteral("mx")), (CountryAttributes::Entry{0, false, false}));
    EXPECT_EQ(attributes->entry(QStringLiteral("ZZ")), CountryAttributes::Entry{});
}

TEST(CountryAttributesTest, AFileWithOneBadEntryIsRejectedWhole) {
    const char* files[] = {
        R"([{"code": "US"}, {"priority": 3}])",
        R"([{"code": "US", "p2p": "yes"}])",
        R"([{"code": "US", "priority": 1.5}])",
        R"({"code": "US"})",
        "[",
    };
    for (const char* file : files) {
        QString error;
        EXPECT_FALSE(CountryAttributes::parse(file, &error).has_value()) << file;
        EXPECT_FALSE(error.isEmpty()) << file;
    }
}

TEST(CountryAttributesTest, TheBuiltInFileCoversTheBuiltInCountries) {
    const CountryAttributes& attributes = CountryAttributes::builtIn();
    EXPECT_GE(attributes.count(), 60);
    EXPECT_EQ(attributes.entry(QStringLiteral("US")), (CountryAttributes::Entry{100, true, true}));
    EXPECT_FALSE(attributes.entry(QStringLiteral("GB")).p2p);
}
