#include "PageRouting.h"

#include <gtest/gtest.h>

namespace {

using Tab = AppMainTab;

struct RequestCase {
    const char* name;
    Tab request;
    Tab shown;
    bool menuOpen;
    PageRouting::Decision expected;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

PageRouting::Decision decision(bool open, bool close, std::optional<Tab> page, QList<Tab> firstScreens = {}) {
    return PageRouting::Decision{open, close, page, std::move(firstScreens)};
}

class PageRoutingTest : public ::testing::TestWithParam<RequestCase> {};

// Home from the menu over the notification centre showed the notification
// centre again: every request for the dashboard brings the dashboard itself,
// while any other tab shows its page where it was left.
TEST_P(PageRoutingTest, ARequestLeadsWhereTheWindowShouldGo) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(PageRouting::request(c.request, c.shown, c.menuOpen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PageRoutingTest,
    ::testing::Values(
        RequestCase{"MenuOpensOverAnyPage", Tab::Tabs, Tab::Locations, false, decision(true, false, std::nullopt)},
        RequestCase{"MenuAlreadyOpenStaysAsItIs", Tab::Tabs, Tab::Dashboard, true,
                    decision(false, false, std::nullopt)},
        RequestCase{"HomeFromTheMenuOverTheDashboardShowsItsFirstScreen", Tab::Dashboard, Tab::Dashboard, true,
                    decision(false, true, std::nullopt, {Tab::Dashboard})},
        RequestCase{"HomeFromTheMenuOverAnotherPageGoesHome", Tab::Dashboard, Tab::Locations, true,
                    decision(false, true, Tab::Dashboard, {Tab::Dashboard})},
        RequestCase{"DashboardAskedForWhileItShows", Tab::Dashboard, Tab::Dashboard, false,
                    decision(false, false, Tab::Dashboard, {Tab::Dashboard})},
        RequestCase{"DashboardAskedForFromAnotherPage", Tab::Dashboard, Tab::Profile, false,
                    decision(false, false, Tab::Dashboard, {Tab::Dashboard})},
        RequestCase{"LocationsKeepTheirPlaceFromTheMenu", Tab::Locations, Tab::Dashboard, true,
                    decision(false, true, Tab::Locations)},
        RequestCase{"LocationsKeepTheirPlaceAskedForAgain", Tab::Locations, Tab::Locations, false,
                    decision(false, false, Tab::Locations)},
        RequestCase{"SupportKeepsItsPlace", Tab::Support1, Tab::Dashboard, false,
                    decision(false, false, Tab::Support1)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
