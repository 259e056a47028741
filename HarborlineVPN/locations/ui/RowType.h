#pragma once

#include <cstdint>

// The kinds of location row (RowView::RowType).
enum class RowType : std::uint8_t {
    Recent = 0,
    Favorite = 1,
    Country = 2,
    City = 3,
    FastestServer = 4,
    NotSet = 5,
    DedicatedIp = 6,
};
