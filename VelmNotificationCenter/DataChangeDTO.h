#pragma once

#include "NotificationChangeType.h"

// One change of the collection and what it carries.
template <typename Data> struct DataChangeDTO {
    NotificationChangeType notificationChangeType;
    Data data;
};
