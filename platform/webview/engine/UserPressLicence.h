#pragma once

#include "Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>

class QEvent;

// The user's press that lets a page of a web view leave it for the user's
// browser. A press of the left or middle mouse button, or of Return or
// Enter that is not a held key's repeat, is one licence; no other key is
// one, so typing into a page's field licenses nothing. A licence is used up
// by the first navigation or window that takes it, and lapses Validity after
// the press.
class UserPressLicence {
public:
    static constexpr std::chrono::milliseconds Validity{1000};

    explicit UserPressLicence(Clock& clock = Clock::defaultClock());

    // True for an event that is a licensing press.
    static bool licenses(const QEvent& event);
    // Notes `event` when it licenses; a later licensing press replaces an
    // unused licence.
    void notice(const QEvent& event);
    // True, once, when a licensing press came within Validity.
    bool take();

private:
    Clock& m_clock;
    std::optional<std::int64_t> m_pressAt;
};
