// When the keyboard focus shows its ring: after the keyboard moved it, not
// after a click nor where the program moved it after a click, and not
// before the keyboard was used.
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
    // Tab and Shift+Tab as the keyboard gives them: the key, then the focus.
    const CueStep tab = key(Qt::Key_Tab);
    const CueStep backtab = key(Qt::Key_Backtab);
    const CueCase cases[] = {
        {"nothing yet", {}, false},
        {"the program focuses a control at the start", {focus(Qt::OtherFocusReason)}, false},
        {"the window comes forward at the start", {focus(Qt::ActiveWindowFocusReason)}, false},
        {"Tab", {tab, focus(Qt::TabFocusReason)}, true},
        {"Shift+Tab", {backtab, focus(Qt::BacktabFocusReason)}, true},
        {"Tab with nothing to focus", {tab}, true},
        {"a shortcut", {focus(Qt::ShortcutFocusReason)}, true},
        {"a click focuses", {focus(Qt::MouseFocusReason)}, false},
        {"a click after Tab", {tab, focus(Qt::TabFocusReason), focus(Qt::MouseFocusReason)}, false},
        {"a press on something that takes no focus, after Tab", {tab, focus(Qt::TabFocusReason), press}, false},
        {"the program moves the focus after Tab", {tab, focus(Qt::TabFocusReason), focus(Qt::OtherFocusReason)}, true},
        {"the program moves the focus after a click",
         {tab, focus(Qt::TabFocusReason), press, focus(Qt::OtherFocusReason)},
         false},
        // Qt moves the focus on from a control that hides as Tab would, and
        // a dialog that comes up tells its first control it came by Tab.
        {"the program hides the focused control before the keyboard was used", {focus(Qt::TabFocusReason)}, false},
        {"the program hides the focused control after a click",
         {tab, focus(Qt::TabFocusReason), press, focus(Qt::TabFocusReason)},
         false},
        {"the program hides the focused control, backwards, after a click",
         {tab, focus(Qt::TabFocusReason), press, focus(Qt::BacktabFocusReason)},
         false},
        {"a window comes up after a click",
         {tab, focus(Qt::TabFocusReason), press, focus(Qt::TabFocusReason), focus(Qt::ActiveWindowFocusReason)},
         false},
        {"the program hides the focused control after Tab",
         {tab, focus(Qt::TabFocusReason), focus(Qt::TabFocusReason)},
         true},
        {"the window comes back after Tab", {tab, focus(Qt::TabFocusReason), focus(Qt::ActiveWindowFocusReason)}, true},
        {"a pop-up closes after Tab", {tab, focus(Qt::TabFocusReason), focus(Qt::PopupFocusReason)}, true},
        {"Tab again after a click", {focus(Qt::MouseFocusReason), tab, focus(Qt::TabFocusReason)}, true},
        {"an arrow after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Down)}, true},
        {"Page Down after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_PageDown)}, true},
        {"Home after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Home)}, true},
        {"typing after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_A)}, false},
        {"Space after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Space)}, false},
        {"Return after a click", {focus(Qt::MouseFocusReason), key(Qt::Key_Return)}, false},
        {"typing after Tab", {tab, focus(Qt::TabFocusReason), key(Qt::Key_A)}, true},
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
