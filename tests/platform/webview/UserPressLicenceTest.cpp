#include <ManualClock.h>
#include <UserPressLicence.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::unique_ptr<QEvent> mousePress(Qt::MouseButton button) {
    return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), button,
                                         button, Qt::NoModifier);
}

std::unique_ptr<QEvent> keyPress(Qt::Key key, const QString& text = {}, bool autoRepeat = false) {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
}

// Only a click or a Return the user means licenses a page's way to the
// browser: a key typed into a field, or a held key's repeat, never does.
TEST(UserPressLicence, OnlyAMouseButtonOrReturnLicensesOnceWithinTheBound) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> press;
        std::chrono::milliseconds takenAfter;
        bool licenses;
        bool taken;
    } cases[] = {
        {"left button", [] { return mousePress(Qt::LeftButton); }, 0ms, true, true},
        {"middle button", [] { return mousePress(Qt::MiddleButton); }, 0ms, true, true},
        {"right button", [] { return mousePress(Qt::RightButton); }, 0ms, false, false},
        {"left button, taken at the bound", [] { return mousePress(Qt::LeftButton); }, 1000ms, true, true},
        {"left button, taken past the bound", [] { return mousePress(Qt::LeftButton); }, 1001ms, true, false},
        {"Return", [] { return keyPress(Qt::Key_Return, QStringLiteral("\r")); }, 0ms, true, true},
        {"Enter", [] { return keyPress(Qt::Key_Enter, QStringLiteral("\r")); }, 0ms, true, true},
        {"Return, taken past the bound", [] { return keyPress(Qt::Key_Return, QStringLiteral("\r")); },
         2000ms, true, false},
        {"a held Return's repeat", [] { return keyPress(Qt::Key_Return, QStringLiteral("\r"), true); }, 0ms,
         false, false},
        {"a letter", [] { return keyPress(Qt::Key_A, QStringLiteral("a")); }, 0ms, false, false},
        {"a held letter's repeat", [] { return keyPress(Qt::Key_A, QStringLiteral("a"), true); }, 0ms, false,
         false},
        {"a digit", [] { return keyPress(Qt::Key_7, QStringLiteral("7")); }, 0ms, false, false},
        {"Space", [] { return keyPress(Qt::Key_Space, QStringLiteral(" ")); }, 0ms, false, false},
        {"Tab", [] { return keyPress(Qt::Key_Tab, QStringLiteral("\t")); }, 0ms, false, false},
        {"an arrow", [] { return keyPress(Qt::Key_Down); }, 0ms, false, false},
        {"a release",
         [] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, QPointF(20, 20),
                                                  QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                                                  Qt::NoModifier);
         },
         0ms, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        UserPressLicence licence(clock);
        const std::unique_ptr<QEvent> press = c.press();
        EXPECT_EQ(UserPressLicence::licenses(*press), c.licenses);
        licence.notice(*press);
        clock.advance(c.takenAfter);
        EXPECT_EQ(licence.take(), c.taken);
        // One press licenses one navigation or window, however it is used.
        EXPECT_FALSE(licence.take());
    }
}

// A key typed or held after a press does not renew its licence; a later
// licensing press does.
TEST(UserPressLicence, OnlyALicensingPressRenewsTheLicence) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> then;
        bool licenses;
    } cases[] = {
        {"a letter", [] { return keyPress(Qt::Key_A, QStringLiteral("a")); }, false},
        {"a held Return's repeat", [] { return keyPress(Qt::Key_Return, QStringLiteral("\r"), true); },
         false},
        {"a click", [] { return mousePress(Qt::LeftButton); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        UserPressLicence licence(clock);
        licence.notice(*keyPress(Qt::Key_Return, QStringLiteral("\r")));
        clock.advance(900ms);
        licence.notice(*c.then());
        clock.advance(200ms);
        EXPECT_EQ(licence.take(), c.licenses);
    }
}

// A press licenses only on the document it was made on: once the main frame
// commits another one (the next page of a move the page had under way when
// the user clicked), that page cannot use it; a press on the new document
// licenses as any press does.
TEST(UserPressLicence, APressLicensesOnlyOnTheDocumentItWasMadeOn) {
    enum class Step { Press, Commit };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool licenses;
    } cases[] = {
        {"a press, then another document", {Step::Press, Step::Commit}, false},
        {"another document, then a press", {Step::Commit, Step::Press}, true},
        {"a press, another document, a press on it", {Step::Press, Step::Commit, Step::Press}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        UserPressLicence licence(clock);
        for (const Step step : c.steps) {
            if (step == Step::Press)
                licence.notice(*mousePress(Qt::LeftButton));
            else
                licence.documentCommitted();
        }
        EXPECT_EQ(licence.take(), c.licenses);
    }
}

} // namespace
