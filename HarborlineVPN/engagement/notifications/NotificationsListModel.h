#pragma once

#include <AppPreferences.h>
#include <Endpoint.h>
#include <Keel.h>
#include <RequestError.h>
#include <User.h>

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Networking;

// The notification screen's collaborators and its back-end calls: marking
// a notification read, deleting it, the account-site link of a card, and
// the quick connect a card can ask for.
class NotificationsListModel {
public:
    using Completion = std::function<void(const std::optional<RequestError>& error)>;

    struct Dependencies {
        Networking* networking = nullptr;            // none: the shared client
        std::function<User()> user;                  // none: the standard stores
        std::function<Keel()> makeKeel;              // none: Keel::makeDefault()
        std::function<AppPreferences()> appPreferences;
    };

    NotificationsListModel();
    explicit NotificationsListModel(Dependencies dependencies);

    // POSTs "username", "uuid" (each empty when unknown) and
    // "notification_id"; completes on the main thread with none on success.
    void markRead(const QString& id, Completion completion = nullptr) const;
    void deleteNotification(const QString& id, Completion completion = nullptr) const;

    // The signed account-site link that lands on `redirectTo` (a path on that
    // site; the caller has checked it).
    QUrl memberAreaURL(const QString& redirectTo) const;

    // Connecting: cancels; connected: disconnects; otherwise connects to the
    // stored recommended location, or, with none stored, asks the SDK for
    // one (and connects nothing).
    void quickConnect() const;

    User user() const;

private:
    void post(Endpoint endpoint, const QString& id, Completion completion) const;
    Networking& networking() const;
    Keel keel() const;

    Dependencies m_dependencies;
};
