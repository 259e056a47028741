#pragma once

#include "DataChangeDTO.h"
#include "INCListener.h"
#include "NotificationItem.h"

#include <QList>

#include <memory>

class QWidget;

// What the host keeps of a notification centre: the list, its listener,
// and the calls that show its view or end it.
class INCManager {
public:
    virtual ~INCManager() = default;

    virtual std::shared_ptr<INCListener> listener() const = 0;
    // A view already shown keeps the listener it was shown with.
    virtual void setListener(std::shared_ptr<INCListener> listener) = 0;
    // The notifications being shown, newest first.
    virtual QList<NotificationItem> data() const = 0;
    // Puts the list view into `container`, filling it (an earlier list in it
    // is taken out first).
    virtual void show(QWidget* container) = 0;
    // Takes the view out, empties the list and stops the feed for good.
    virtual void remove() = 0;
    // A change the host itself made at the back end (a notification
    // deleted or marked read), shown at once rather than at the feed's next
    // report. The listener hears the new unread count, no receipt.
    virtual void applyLocalChange(const DataChangeDTO<NotificationItem>& change) = 0;
};
