// When the keyboard focus shows its ring: after the keyboard moved it, not
// after a click, and not before the keyboard was used.
#include <FocusCue.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using CueStep = std::function<void(FocusCue&)>;

CueStep focus(Qt::FocusReason reason) {
    return [reason](FocusCue& cue) { cue.focusMoved(reason); };
}
CueStep key(int key) {
    return [key](FocusCue& cue) { cue.keyPressed(key); };
}
const CueStep press = [](FocusCue& cue) { cue.pointerPressed(); };

struct CueCase {
    const char* name;
    std::vector<CueStep> steps;
    bool shows;
};

TEST(FocusCueTest, ShowsAfterTheKeyboardMovedTheFocusUntilTheNextClick) {
    const CueCase cases[] = {
        {"nothing yet", {}, false},
        {"the program focuses a control at the start", {focus(Qt::OtherFocusReason)}, false},
        {"the window comes forward at the start", {focus(Qt::ActiveWindowFocusReason)}, false},
        {"Tab", {focus(Qt::TabFocusReason)}, true},
        {"Shift+Tab", {focus(Qt::BacktabFocusReason)}, true},
        {"a shortcut", {focus(Qt::ShortcutFocusReason)}, true},
        {"a click focuses", {focus(Qt::MouseFocusReason)}, false},
        {"a click after Tab", {focus(Qt::TabFocusReason), focus(Qt::MouseFocusReason)}, false},
        {"a press on something that takes no focus, after Tab", {focus(Qt::TabFocusReason), press}, false},
        {"the program moves the focus after Tab", {focus(Qt::TabFocusReason), focus(Qt::OtherFocusReason)}, true},
        {"the program moves the focus after a click",
         {focus(Qt::TabFocusReason), press, focus(Qt::OtherFocusReason)},
         false},
        {"the window comes back after Tab", {focus(Qt::TabFocusReason), focus(Qt::ActiveWindowFocusReason)}, true},
        {"a pop-up closes after Tab", {focus(Qt::TabFocusReason), focus(Qt::PopupFocusReason)}, true},
        {"Tab again after a click", {focus(Qt::MouseFocusReason), focus(Qt::TabFocusReason)}, true},
        {"an arrow after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Down)}, true},
        {"Page Down after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_PageDown)}, true},
        {"Home after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Home)}, true},
        {"typing after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_A)}, false},
        {"Space after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Space)}, false},
        {"Return after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Return)}, false},
        {"typing after Tab", {focus(Qt::TabFocusReason), key(Qt::Key_A)}, true},
    };
    for (const CueCase& c : cases) {
        SCOPED_TRACE(c.name);
        FocusCue cue;
        for (const CueStep& step : c.steps)
            step(cue);
        EXPECT_EQ(cue.shows(), c.shows);
    }
}

} // namespace
