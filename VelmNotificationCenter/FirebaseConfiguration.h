#pragma once

#include "INotificationDatastore.h"

#include <Clock.h>
#include <Firestore.h>
#include <FirestorePath.h>
#include <ListenerRegistration.h>

#include <chrono>
#include <memory>

// The notification feed from a Firestore collection: one snapshot listener
// on the whole collection, each document change turned into a change of
// the list (documents that do not decode are logged and skipped).
//
// Starting again first removes the listener held before. A listener that
// fails is started again after a pause that doubles from one second up to a
// minute, and goes back to one second once a snapshot arrives; stopping
// cancels a pending restart. Main thread.
class FirebaseConfiguration : public INotificationDatastore {
public:
    static constexpr std::chrono::milliseconds FirstRetryDelay{1000};
    static constexpr std::chrono::milliseconds MaxRetryDelay{60000};

    FirebaseConfiguration(FirestorePath path, std::shared_ptr<Firestore> firestore,
                          Clock& clock = Clock::defaultClock());
    ~FirebaseConfiguration() override;
    FirebaseConfiguration(const FirebaseConfiguration&) = delete;
    FirebaseConfiguration& operator=(const FirebaseConfiguration&) = delete;

    const FirestorePath& path() const { return m_path; }
    const std::shared_ptr<Firestore>& firestore() const { return m_firestore; }
    const ListenerRegistration& notificationListerner() const { return m_registration; }

    void startListening(Completion completion) override;
    void stopListening() override;

    // The changes of one snapshot, in its order.
    static Batch batch(const QuerySnapshot& snapshot);
    // One document's fields as JSON; none when a field holds a value JSON
    // has no kind for (a timestamp, a reference, bytes, a geo point).
    static std::optional<QJsonObject> jsonFields(const QVariantMap& fields);

private:
    void subscribe();
    void failed(const FirebaseError& error);

    FirestorePath m_path;
    std::shared_ptr<Firestore> m_firestore;
    Clock& m_clock;
    ScopedTimer m_retry;
    std::chrono::milliseconds m_retryDelay = FirstRetryDelay;
    ListenerRegistration m_registration;
    Completion m_completion;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
