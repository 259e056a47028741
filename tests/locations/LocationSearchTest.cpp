// The search, filter and order rules of the location lists, as tables.
#include <LocationFolding.h>
#include <LocationSearch.h>

#include <gtest/gtest.h>

#include <climits>

using namespace LocationSearch;

namespace {

ServerPtr row(const QString& id, const QString& name, const QString& code, int priority = 0,
              int latency = INT_MAX, std::optional<QStringList> features = std::nullopt) {
    auto server = std::make_shared<Server>(id, name, KeelDataFetcherTypes::ServerType::Country, code, features);
    server->priority = priority;
    server->latency = latency;
    return server;
}

QStringList ids(const ServerList& rows) {
    QStringList out;
    for (const ServerPtr& r : rows)
        out.append(r->id);
    return out;
}

ServerList world() {
    return {
        row("CI", QStringLiteral("Côte d'Ivoire"), "CI", 10, 120, QStringList{"PF"}),
        row("BR", QStringLiteral("Brasil São Paulo"), "BR", 40, 0),
        row("CH", QStringLiteral("Zürich"), "CH", 30, 35, QStringList{"p2p"}),
        row("RU", QStringLiteral("Москва"), "RU", 20, 80, QStringList{"P2P", "PF"}),
        row("DE", QStringLiteral("Germany"), "DE", 90, 35, QStringList{"P2P"}),
        row("DK", QStringLiteral("Denmark"), "DK", 50, INT_MAX, QStringList{}),
        row("AD", QStringLiteral("Andorra"), "AD", 50, 60),
        row("IS", QStringLiteral("Ísland"), "IS", 5),
    };
}

} // namespace

TEST(LocationFolding, FoldsAccentsCaseAndCompatibilityForms) {
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {QStringLiteral("Côte"), QStringLiteral("cote")},
        {QStringLiteral("SÃO"), QStringLiteral("sao")},
        {QStringLiteral("Zürich"), QStringLiteral("zurich")},
        {QStringLiteral("Москва"), QStringLiteral("москва")},
        {QStringLiteral("ＤＥ"), QStringLiteral("de")},  // full-width letters
        {QStringLiteral("K"), QStringLiteral("k")},
        {QStringLiteral("a-b!"), QStringLiteral("a-b!")},  // punctuation is kept, not dropped
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocationFolding::fold(c.text), c.folded) << c.text.toStdString();
}

TEST(LocationSearch, MatchesFoldedNamesAndCodes) {
    const Index index(world());
    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("Côte"), {"CI"}},
        {QStringLiteral("cote"), {"CI"}},
        {QStringLiteral("são"), {"BR"}},
        {QStringLiteral("SAO"), {"BR"}},
        {QStringLiteral("zurich"), {"CH"}},
        {QStringLiteral("ZÜRICH"), {"CH"}},
        {QStringLiteral("моск"), {"RU"}},
        {QStringLiteral("МОСКВА"), {"RU"}},
        // Germany by its code, Denmark by its name.
        {QStringLiteral("DE"), {"DE", "DK"}},
        {QStringLiteral("de"), {"DE", "DK"}},
        {QStringLiteral("dk"), {"DK"}},
        {QStringLiteral("is"), {"IS"}},
        {QStringLiteral("  "), {"CI", "BR", "CH", "RU", "DE", "DK", "AD", "IS"}},
        {QString(), {"CI", "BR", "CH", "RU", "DE", "DK", "AD", "IS"}},
        {QStringLiteral("nowhere"), {}},
        {QStringLiteral("\"); DROP"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(search(index, c.text)), c.expected) << c.text.toStdString();
}

TEST(LocationSearch, FiltersByFeatureWithOneDefinitionOfP2P) {
    const Index index(world());
    EXPECT_EQ(ids(search(index, {}, {FilterBy::P2P})), (QStringList{"CH", "RU", "DE"}))
        << "p2p in any case, rows without features never";
    EXPECT_EQ(ids(search(index, {}, {FilterBy::PF})), (QStringList{"CI", "RU"}));
    EXPECT_EQ(ids(search(index, {}, {FilterBy::P2P, FilterBy::PF})), (QStringList{"RU"}));
    EXPECT_EQ(ids(search(index, QStringLiteral("de"), {FilterBy::P2P})), (QStringList{"DE"}));
    EXPECT_EQ(ids(search(index, QStringLiteral("den"), {FilterBy::P2P})), QStringList{});
    EXPECT_EQ(search(index, {}, {FilterBy::None}).size(), world().size());
    for (const ServerPtr& r : world())
        EXPECT_EQ(isP2P(*r), hasFeature(*r, FilterBy::P2P));
}

TEST(LocationSearch, EachOrderIsAStableMultiKeyOrder) {
    const ServerList rows = world();
    const Index index(rows);
    const struct {
        SortOrder order;
        QStringList expected;
    } cases[] = {
        // Folded names: "Ísland" goes with the I's, not after "Z".
        {SortOrder::Alphabetical, {"AD", "BR", "CI", "DK", "DE", "IS", "CH", "RU"}},
        // Priority high first; equal priorities (Denmark, Andorra) by name.
        {SortOrder::Popularity, {"DE", "AD", "DK", "BR", "CH", "RU", "CI", "IS"}},
        // Latency low first; 35 ms twice: Germany before Zürich by priority;
        // unmeasured (0 and the integer maximum) last, by priority.
        {SortOrder::Ping, {"DE", "CH", "AD", "RU", "CI", "DK", "BR", "IS"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(sorted(rows, c.order)), c.expected) << int(c.order);
        EXPECT_EQ(ids(search(index, {}, {}, c.order)), c.expected) << "the index agrees " << int(c.order);
    }
}

TEST(LocationSearch, EqualRowsKeepTheirListOrder) {
    const ServerList rows = {row("1", "Same", "AA", 5), row("2", "Same", "AA", 5), row("3", "Same", "AA", 5)};
    for (SortOrder order : {SortOrder::Alphabetical, SortOrder::Popularity, SortOrder::Ping}) {
        EXPECT_EQ(ids(sorted(rows, order)), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(ids(search(Index(rows), {}, {}, order)), (QStringList{"1", "2", "3"}));
    }
}

TEST(LocationSearch, SortCodesAndMeasuredLatencies) {
    EXPECT_EQ(sortOrderFromCode(0), SortOrder::Alphabetical);
    EXPECT_EQ(sortOrderFromCode(1), SortOrder::Popularity);
    EXPECT_EQ(sortOrderFromCode(2), SortOrder::Ping);
    EXPECT_EQ(sortOrderFromCode(7), SortOrder::Ping);
    EXPECT_FALSE(isMeasured(0));
    EXPECT_FALSE(isMeasured(INT_MAX));
    EXPECT_FALSE(isMeasured(-3));
    EXPECT_TRUE(isMeasured(1));
}

// Typing with a narrowing gives what a search from scratch gives, whatever
// the next step: a letter more, a letter less, another filter or order, a
// rebuilt index.
TEST(LocationSearch, ANarrowedSearchFindsWhatAFullSearchFinds) {
    const Index first(world());
    const Index rebuilt(world());
    struct Step {
        const char* text;
        QList<FilterBy> filters;
        std::optional<SortOrder> order;
        const Index* index;
    };
    const Step steps[] = {
        {"d", {}, SortOrder::Popularity, &first},
        {"de", {}, SortOrder::Popularity, &first},             // narrows
        {"den", {}, SortOrder::Popularity, &first},            // narrows
        {"de", {}, SortOrder::Popularity, &first},             // a letter less
        {"d", {FilterBy::P2P}, SortOrder::Popularity, &first}, // a filter more
        {"de", {}, SortOrder::Popularity, &first},             // longer, the filter gone
        {"a", {}, SortOrder::Popularity, &first},
        {"an", {}, SortOrder::Alphabetical, &first},           // longer, another order
        {"a", {}, std::nullopt, &first},
        {"an", {}, std::nullopt, &rebuilt},                    // longer, another index
        {"and", {}, std::nullopt, &rebuilt},
        {"", {}, std::nullopt, &rebuilt},
        {"z", {}, std::nullopt, &rebuilt},
        {"zü", {}, std::nullopt, &rebuilt},                    // folds to "zu"
        {"zür", {}, std::nullopt, &rebuilt},
        {"zx", {}, std::nullopt, &rebuilt},
    };
    Narrowing narrowing;
    for (const Step& step : steps) {
        const QString text = QString::fromUtf8(step.text);
        EXPECT_EQ(ids(search(*step.index, text, step.filters, step.order, &narrowing)),
                  ids(search(*step.index, text, step.filters, step.order)))
            << step.text;
    }
}
