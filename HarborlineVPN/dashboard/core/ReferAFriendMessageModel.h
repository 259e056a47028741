#pragma once

#include "MainThreadObservers.h"
#include <EventTracker.h>
#include <Keel.h>
#include <NotificationCenter.h>

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// The dashboard's one-line invitation to refer a friend: a message and a
// call to action that opens the refer-a-friend tab. Hidden while a
// connection is being made and while the connection-detail panel says it
// is open. Its appearance and its click are reported like a local
// "banner" notification. Main thread.
class ReferAFriendMessageModel : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        NotificationCenter* center = nullptr;        // none: the default centre
        std::optional<EventTracker> eventTracker;     // none: EventTracker::makeDefault()
    };

    explicit ReferAFriendMessageModel(QObject* parent = nullptr);
    ReferAFriendMessageModel(Dependencies dependencies, QObject* parent = nullptr);

    bool hide() const { return m_hide; }
    // The two parts of the strip, as plain texts.
    QString messageText() const;
    QString buttonText() const;
    // The whole strip as plain text ("body" of the events).
    QString plainMessage() const;

    // The strip came on screen: event 94.
    void appeared() const;
    // The strip was clicked: event 95, then the refer-a-friend tab.
    void clicked() const;

signals:
    void hideChanged(bool hide);

private:
    QVariantMap properties(bool clicked) const;
    void setHide(bool hide);
    void stateChanged(KeelConnectionState state);

    Dependencies m_dependencies;
    NotificationCenter& m_center;
    bool m_hide = false;
    MainThreadObservers m_observers{m_center};
};
