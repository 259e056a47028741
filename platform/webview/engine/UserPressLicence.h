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
// the press. It holds only on the document it was made on: it ends when the
// main frame commits another document, so a press on a page whose own move
// to the next page was under way licenses nothing on that next page.
class UserPressLicence {
public:
    static constexpr std::chrono::milliseconds Validity{1000};

    explicit UserPressLicence(Clock& clock = Clock::defaultClock());

    // True for an event that is a licensing press.
    static bool licenses(const QEvent& event);
    // Notes `event` when it licenses; a later licensing press replaces an
    // unused licence.
    void notice(const QEvent& event);
    // True, once, when a licensing press came within Validity and no other
    // document was committed since.
    bool take();
    // The main frame committed another document (never a move within the
    // same one, such as a fragment or a history entry a page pushed).
    void documentCommitted();

private:
    Clock& m_clock;
    std::optional<std::int64_t> m_pressAt;
};
