#include "ListenerRegistration.h"

ListenerRegistration::ListenerRegistration(std::function<void()> onRemove)
    : m_state(std::make_shared<State>(State{true, std::move(onRemove)})) {}

void ListenerRegistration::remove() {
    if (!m_state || !m_state->active)
        return;
    m_state->active = false;
    auto onRemove = std::move(m_state->onRemove);
    m_state->onRemove = nullptr;
    if (onRemove)
        onRemove();
}

bool ListenerRegistration::isActive() const { return m_state && m_state->active; }

void ListenerRegistration::end() {
    if (!m_state)
        return;
    m_state->active = false;
    m_state->onRemove = nullptr;
}
