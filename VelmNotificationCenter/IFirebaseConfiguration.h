#pragma once

#include "INotificationDatastore.h"

#include <memory>

// The host's source of the notification feed (the collection path and the
// document store to read it from).
class IFirebaseConfiguration {
public:
    virtual ~IFirebaseConfiguration() = default;
    virtual std::shared_ptr<INotificationDatastore> firebaseConfiguration() = 0;
};
