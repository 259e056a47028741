#include "DashboardCard.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<DashboardCard, const char*>, 4> kIdentifiers{{
    {DashboardCard::First, "segueDashboardFirst"},
    {DashboardCard::Recent, "segueRecent"},
    {DashboardCard::Cancel, "segueCancel"},
    {DashboardCard::None, "None"},
}};

} // namespace

QString dashboardCardIdentifier(DashboardCard card) {
    for (const auto& [value, identifier] : kIdentifiers) {
        if (value == card)
            return QString::fromLatin1(identifier);
    }
    return {};
}

std::optional<DashboardCard> dashboardCardFromIdentifier(const QString& identifier) {
    for (const auto& [value, text] : kIdentifiers) {
        if (identifier == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}
