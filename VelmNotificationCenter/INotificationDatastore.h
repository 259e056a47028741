#pragma once

#include "DataChangeDTO.h"
#include "NotificationItem.h"

#include <QList>

#include <functional>

// Where the notification list comes from: a feed of batches of changes.
class INotificationDatastore {
public:
    using Batch = QList<DataChangeDTO<NotificationItem>>;
    using Completion = std::function<void(const Batch&)>;

    virtual ~INotificationDatastore() = default;

    // Calls `completion` once with the current contents (every item as
    // added) and then once per later change set, until stopListening().
    virtual void startListening(Completion completion) = 0;
    virtual void stopListening() = 0;
};
