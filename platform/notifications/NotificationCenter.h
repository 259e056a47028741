#pragma once

#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One posted notification: a name, an optional object of any type and a
// user-info dictionary.
struct Notification {
    QString name;
    std::any object;
    QVariantMap userInfo;

    // The object if it holds a T, otherwise nullptr. Observers that expect
    // one type ignore objects of another.
    template <typename T> const T* objectAs() const { return std::any_cast<T>(&object); }
};

// A process-wide centre of string-named notifications.
//
// post() delivers synchronously, on the posting thread, to the observers of
// that name in the order they registered. Observers may add or remove
// observers (themselves included) while a notification is being delivered:
// an observer removed during delivery is not called afterwards, one added
// during delivery first hears the next post.
//
// addObserver() returns an Observation; the observer stays registered until
// the Observation is destroyed or reset, so an owner that keeps its
// Observations as members is removed when it goes away.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    class Observation {
    public:
        Observation() = default;
        ~Observation();
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;

        // Removes the observer now.
        void reset();
        bool isActive() const;

    private:
        friend class NotificationCenter;
        struct Entry;
        explicit Observation(std::shared_ptr<Entry> entry);
        std::shared_ptr<Entry> entry_;
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process's default centre.
    static NotificationCenter& defaultCenter();

    // Observes every notification named `name`.
    [[nodiscard]] Observation addObserver(const QString& name, Handler handler);

    void post(const QString& name, std::any object = {}, QVariantMap userInfo = {});
    void post(const Notification& notification);

    // Number of live observers of `name` (for tests and diagnostics).
    int observerCount(const QString& name) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
