#pragma once

#include <WebLinkHosts.h>

#include <QString>
#include <QUrl>

#include <optional>

// The service's web destinations, by the position the screens name them
// with (0 to 46), and the popovers' content size.
namespace WebLinks {

inline constexpr int Count = 47;
// The content size of the application's popovers and windows.
inline constexpr int PopoverWidth = 400;
inline constexpr int PopoverHeight = 600;

// The link of case `index`; none for a position outside the table and for
// case 5, which names no page.
std::optional<QUrl> address(int index, const Hosts& hosts = Hosts::fromBundle());

} // namespace WebLinks

// The two tabs of the locations panel.
enum class LocationsTabbarType { All = 0, Dedicated = 1 };
std::optional<LocationsTabbarType> locationsTabbarTypeFromRawValue(qint64 rawValue);
