#pragma once

#include "RowType.h"

#include <KeelDataFetcherServer.h>

#include <memory>

// One row of the location lists and of the dashboard's left panel: the
// location and the list it is shown in.
struct ListItem {
    std::shared_ptr<KeelDataFetcherTypes::Server> server;
    RowType rowType = RowType::NotSet;

    ListItem() = default;
    ListItem(std::shared_ptr<KeelDataFetcherTypes::Server> s, RowType type) : server(std::move(s)), rowType(type) {}
};
