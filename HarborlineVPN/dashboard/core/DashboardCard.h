#pragma once

#include <QString>

#include <optional>

// The card of the dashboard's bottom panel, by the identifier of the
// presentation that shows it.
enum class DashboardCard { First, Recent, Cancel, None };

// "segueDashboardFirst", "segueRecent", "segueCancel", "None".
QString dashboardCardIdentifier(DashboardCard card);
// The card of an identifier; none for any other text.
std::optional<DashboardCard> dashboardCardFromIdentifier(const QString& identifier);
