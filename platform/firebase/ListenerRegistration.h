#pragma once

#include <functional>
#include <memory>

// The handle of a snapshot listener. remove() stops it: its callback is
// never called afterwards, not even for a snapshot already on its way.
// Copies share one registration; letting the handle go does not stop the
// listener. A default-made registration is inert.
class ListenerRegistration {
public:
    ListenerRegistration() = default;
    // A registration that runs `onRemove` once, at the first remove().
    explicit ListenerRegistration(std::function<void()> onRemove);

    // Stops the listener; later calls do nothing.
    void remove();
    // Whether the listener may still be called (not removed, not failed).
    bool isActive() const;
    // Marks the listener as ended without running the remover (the client
    // does this after delivering a final error).
    void end();

private:
    struct State {
        bool active = true;
        std::function<void()> onRemove;
    };
    std::shared_ptr<State> m_state;
};
