// The keyboard's focus in a window, as the composition root installs it:
// the ring shows around the focused control after the keyboard moved the
// focus, over whatever covers the control, on light and on dark pages, and
// not after a click, nor where the program moved the focus after a click
// (in the window clicked or in one that came up); a list shows its cursor
// row, which Tab sets to its first row one can choose and the arrows move
// without selecting; Return presses a focused button, and in a dialog with
// a default button that one.
#include <AlertDialog.h>
#include <AssetCatalog.h>
#include <FocusMark.h>
#include <FocusRingOverlay.h>
#include <KeyboardFocus.h>
#include <Screenshot.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QPalette appearance(bool dark) {
    const AssetCatalog& catalog = AssetCatalog::main();
    QPalette palette;
    for (const auto& [role, name] : {std::pair{QPalette::Window, "PaletteWindow"},
                                     std::pair{QPalette::WindowText, "PaletteText"},
                                     std::pair{QPalette::Base, "PaletteBase"}, std::pair{QPalette::Text, "PaletteText"},
                                     std::pair{QPalette::Button, "PaletteButton"},
                                     std::pair{QPalette::ButtonText, "PaletteText"}})
        palette.setColor(role, catalog.color(QString::fromLatin1(name), dark));
    return palette;
}

QRect inWindow(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void send(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&widget, &release);
}

// A page with a plain button, a button whose face a child covers (as the
// connect button's animation does) and a panel raised over its lower half
// (as the waves lie over the page).
struct Page {
    Page() {
        window.resize(300, 200);
        window.setAutoFillBackground(true);
        first = new QPushButton(QStringLiteral("First"), &window);
        first->setGeometry(20, 20, 100, 30);
        covered = new QPushButton(&window);
        covered->setFlat(true);
        covered->setGeometry(40, 80, 120, 60);
        auto* face = new QWidget(covered);
        face->setGeometry(covered->rect());
        face->setAutoFillBackground(true);
        face->setBackgroundRole(QPalette::Window);
        QPalette fill = face->palette();
        fill.setColor(QPalette::Window, QColor(0xB5, 0x50, 0x11));
        face->setPalette(fill);
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        panel = new QWidget(&window);
        panel->setGeometry(0, 115, 300, 85);
        panel->setAutoFillBackground(true);
        panel->setFocusPolicy(Qt::NoFocus);
        panel->raise();
    }
    QImage grab() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget window;
    QPushButton* first;
    QPushButton* covered;
    QWidget* panel;
};

struct Action {
    const char* name;
    std::function<void(Page&)> act;
    bool ring; // around the covered button
};

TEST(KeyboardFocusTest, TheRingShowsAfterTheKeyboardMovedTheFocusOverWhatCoversTheControlAndNotAfterAClick) {
    const Action actions[] = {
        {"Tab", [](Page& page) { send(*page.first, Qt::Key_Tab); }, true},
        {"Shift+Tab", [](Page& page) { send(*page.first, Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        {"a click", [](Page& page) { QTest::mouseClick(page.covered, Qt::LeftButton); }, false},
        {"Tab, then a press on the page",
         [](Page& page) {
             send(*page.first, Qt::Key_Tab);
             settle();
             QTest::mouseClick(page.panel, Qt::LeftButton);
         },
         false},
        {"a click, then the program moves the focus",
         [](Page& page) {
             QTest::mouseClick(page.first, Qt::LeftButton);
             page.covered->setFocus(Qt::OtherFocusReason);
         },
         false},
        {"a click elsewhere, then Tab",
         [](Page& page) {
             QTest::mouseClick(page.first, Qt::LeftButton);
             send(*page.first, Qt::Key_Tab);
         },
         true},
        // Qt hands the focus on as Tab would: a page that goes away.
        {"a click, then the program hides the focused control",
         [](Page& page) {
             QTest::mouseClick(page.first, Qt::LeftButton);
             page.first->hide();
         },
         false},
        {"Tab, a click elsewhere, then the program hides the focused control",
         [](Page& page) {
             send(*page.first, Qt::Key_Tab);
             settle();
             page.first->setFocus(Qt::OtherFocusReason);
             QTest::mouseClick(page.panel, Qt::LeftButton);
             page.first->hide();
         },
         false},
        {"Shift+Tab, then the program hides the focused control",
         [](Page& page) {
             send(*page.first, Qt::Key_Backtab, Qt::ShiftModifier);
             settle();
             page.first->setFocus(Qt::OtherFocusReason);
             page.first->hide();
         },
         true},
        {"Tab from nothing focused",
         [](Page& page) {
             page.first->clearFocus();
             page.first->setFocusPolicy(Qt::NoFocus);
             send(page.window, Qt::Key_Tab);
         },
         true},
    };
    for (const bool dark : {false, true}) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(action.name) + (dark ? ", dark" : ", light"));
            KeyboardFocus keyboard;
            Page page;
            page.window.setPalette(appearance(dark));
            showActive(page.window);
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            settle();
            const QImage unfocused = page.grab();
            page.first->setFocus(Qt::OtherFocusReason);
            action.act(page);
            settle();
            ASSERT_EQ(QApplication::focusWidget(), page.covered);
            const FocusMark::Reading mark = FocusMark::read(page.grab(), unfocused, inWindow(*page.covered));
            if (action.ring) {
                EXPECT_TRUE(mark.shows()) << mark.marked << " pixels marked, " << mark.perimeter << " needed";
                EXPECT_GE(mark.outside, mark.perimeter) << "the ring does not go round the control";
                Screenshot::save(page.window, QStringLiteral("focus-ring-covered-%1").arg(dark ? "dark" : "light"));
            } else {
                EXPECT_EQ(mark.outside, 0) << "a ring shows";
            }
        }
    }
}

// A window that comes up over another (a sheet, a window of its own) shows
// a ring on its first control only when the keyboard was the last to move
// the focus before it came: a click that opened it leaves none.
TEST(KeyboardFocusTest, AWindowThatComesUpShowsARingOnlyAfterTheKeyboard) {
    struct Case {
        const char* name;
        std::function<void(Page&)> open; // presses "First", which opens the window
        bool ring;
    };
    const Case cases[] = {
        {"a click", [](Page& page) { QTest::mouseClick(page.first, Qt::LeftButton); }, false},
        {"Tab, then a click",
         [](Page& page) {
             send(*page.first, Qt::Key_Tab);
             settle();
             QTest::mouseClick(page.first, Qt::LeftButton);
         },
         false},
        {"Tab, then Return",
         [](Page& page) {
             send(*page.first, Qt::Key_Tab);
             send(*page.covered, Qt::Key_Backtab, Qt::ShiftModifier);
             send(*page.first, Qt::Key_Return);
         },
         true},
    };
    for (const bool sheet : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sheet ? ", a sheet" : ", a window"));
            KeyboardFocus keyboard;
            Page page;
            showActive(page.window);
            std::unique_ptr<QWidget> opened(sheet ? new QDialog(&page.window) : new QWidget);
            opened->resize(200, 120);
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), opened.get());
            cancel->setAutoDefault(false);
            cancel->setGeometry(20, 20, 100, 30);
            auto* other = new QPushButton(QStringLiteral("Other"), opened.get());
            other->setGeometry(20, 70, 100, 30);
            QObject::connect(page.first, &QPushButton::clicked, opened.get(), [&opened] {
                opened->show();
                QApplication::setActiveWindow(opened.get());
            });
            page.first->setFocus(Qt::OtherFocusReason);
            c.open(page);
            ASSERT_TRUE(QTest::qWaitForWindowActive(opened.get()));
            settle();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_EQ(focused->window(), opened.get());
            const QImage withFocus = opened->grab().toImage();
            focused->clearFocus();
            settle();
            const FocusMark::Reading mark = FocusMark::read(withFocus, opened->grab().toImage(), inWindow(*focused));
            if (c.ring)
                EXPECT_TRUE(mark.shows()) << mark.marked << " pixels marked, " << mark.perimeter << " needed";
            else
                EXPECT_EQ(mark.marked, 0) << "a ring shows";
        }
    }
}

TEST(KeyboardFocusTest, TheRingFollowsTheControlAndRepaintsOnlyWhenSomethingChanged) {
    KeyboardFocus keyboard;
    Page page;
    showActive(page.window);
    page.first->setFocus(Qt::OtherFocusReason);
    send(*page.first, Qt::Key_Tab);
    settle();
    auto* overlay = page.window.findChild<FocusRingOverlay*>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->geometry().contains(inWindow(*page.covered)));
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));

    int paints = 0;
    struct Counter : QObject {
        int* paints;
        explicit Counter(int* count) : paints(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++*paints;
            return false;
        }
    } counter(&paints);
    overlay->installEventFilter(&counter);
    page.window.repaint();
    const int whileStill = paints;
    for (int round = 0; round < 5; ++round)
        settle();
    EXPECT_EQ(paints, whileStill) << "the ring repaints while nothing changes";

    page.covered->move(150, 20);
    settle();
    EXPECT_TRUE(overlay->geometry().contains(inWindow(*page.covered))) << "the ring stayed behind";
    // A child raised later goes beneath the ring all the same.
    auto* late = new QWidget(&page.window);
    late->setGeometry(page.window.rect());
    late->show();
    settle();
    EXPECT_EQ(page.window.children().constLast(), overlay);
}

// A list whose first row is a caption, as the location lists' section
// headers are.
struct ListPage {
    ListPage() {
        window.resize(300, 300);
        before = new QPushButton(QStringLiteral("Before"), &window);
        before->setGeometry(10, 10, 100, 30);
        list = new QListView(&window);
        list->setGeometry(10, 60, 280, 220);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        auto* caption = new QStandardItem(QStringLiteral("LOCATIONS"));
        caption->setFlags(Qt::ItemIsEnabled);
        rows.appendRow(caption);
        for (const char* name : {"Germany", "France", "Spain"})
            rows.appendRow(new QStandardItem(QString::fromLatin1(name)));
        list->setModel(&rows);
    }
    QStandardItemModel rows;
    QWidget window;
    QPushButton* before;
    QListView* list;
};

TEST(KeyboardFocusTest, AListShowsItsCursorRowWhichTabPutsOnTheFirstChoosableRowAndTheArrowsMoveWithoutSelecting) {
    struct Case {
        const char* name;
        int currentBefore; // -1: none
        std::function<void(ListPage&)> act;
        int current;
    };
    const Case cases[] = {
        {"Tab into a list without a current row", -1, [](ListPage& page) { send(*page.before, Qt::Key_Tab); }, 1},
        {"Tab into a list with one", 3, [](ListPage& page) { send(*page.before, Qt::Key_Tab); }, 3},
        {"Tab, then Down",
         -1,
         [](ListPage& page) {
             send(*page.before, Qt::Key_Tab);
             send(*page.list, Qt::Key_Down);
         },
         2},
        {"Tab, then Up onto the caption",
         -1,
         [](ListPage& page) {
             send(*page.before, Qt::Key_Tab);
             send(*page.list, Qt::Key_Up);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardFocus keyboard;
        ListPage page;
        showActive(page.window);
        if (c.currentBefore >= 0)
            page.list->setCurrentIndex(page.rows.index(c.currentBefore, 0));
        page.before->setFocus(Qt::OtherFocusReason);
        settle();
        const QImage unfocused = page.window.grab().toImage();
        QSignalSpy activations(page.list, &QAbstractItemView::activated);
        c.act(page);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), page.list);
        EXPECT_EQ(page.list->currentIndex().row(), c.current);
        EXPECT_FALSE(page.list->selectionModel()->hasSelection()) << "the cursor selected a row";
        EXPECT_TRUE(activations.isEmpty());
        const QImage focused = page.window.grab().toImage();
        EXPECT_TRUE(FocusMark::read(focused, unfocused, inWindow(*page.list)).shows()) << "the list shows no focus";
        const QRect row = page.list->visualRect(page.list->currentIndex())
                              .translated(page.list->viewport()->mapTo(&page.window, QPoint(0, 0)));
        EXPECT_GE(FocusMark::read(focused, unfocused, row).marked, 2 * (row.width() + row.height()))
            << "the cursor row shows no mark";
    }
}

TEST(KeyboardFocusTest, ReturnPressesTheFocusedButtonAndInADialogItsDefaultButtonIfItHasOne) {
    struct Case {
        const char* name;
        bool inDialog;
        bool onCheckBox;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int focusedClicks;
        int defaultClicks;
        // Whether the dialog has a default button; whether the focused
        // button becomes the default while it has the focus.
        bool dialogHasDefault = true;
        bool autoDefault = true;
    };
    const Case cases[] = {
        {"Return on a button", false, false, Qt::Key_Return, Qt::NoModifier, false, 1, 0},
        {"Enter on the keypad", false, false, Qt::Key_Enter, Qt::KeypadModifier, false, 1, 0},
        {"a held Return's repeat", false, false, Qt::Key_Return, Qt::NoModifier, true, 0, 0},
        {"Ctrl+Return", false, false, Qt::Key_Return, Qt::ControlModifier, false, 0, 0},
        {"Return on a check box", false, true, Qt::Key_Return, Qt::NoModifier, false, 1, 0},
        {"Return on a button in a dialog", true, false, Qt::Key_Return, Qt::NoModifier, false, 1, 0},
        {"Return on a check box in a dialog", true, true, Qt::Key_Return, Qt::NoModifier, false, 0, 1},
        {"Return on a button that is not the default, in a dialog with one", true, false, Qt::Key_Return,
         Qt::NoModifier, false, 0, 1, true, false},
        // A sheet whose Return belongs to its page: no default button.
        {"Return on a button in a dialog without a default button", true, false, Qt::Key_Return, Qt::NoModifier,
         false, 1, 0, false, false},
        {"Enter on the keypad on a button in a dialog without a default button", true, false, Qt::Key_Enter,
         Qt::KeypadModifier, false, 1, 0, false, false},
        {"a held Return's repeat in a dialog without a default button", true, false, Qt::Key_Return, Qt::NoModifier,
         true, 0, 0, false, false},
        {"Ctrl+Return in a dialog without a default button", true, false, Qt::Key_Return, Qt::ControlModifier, false,
         0, 0, false, false},
        {"Return on a check box in a dialog without a default button", true, true, Qt::Key_Return, Qt::NoModifier,
         false, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardFocus keyboard;
        std::unique_ptr<QWidget> window(c.inDialog ? new QDialog : new QWidget);
        auto* defaultButton = new QPushButton(QStringLiteral("OK"), window.get());
        defaultButton->setGeometry(10, 10, 80, 30);
        if (c.dialogHasDefault)
            defaultButton->setDefault(true);
        else
            defaultButton->setAutoDefault(false);
        QAbstractButton* focused = c.onCheckBox ? static_cast<QAbstractButton*>(new QCheckBox(window.get()))
                                                : new QPushButton(QStringLiteral("Other"), window.get());
        if (auto* push = qobject_cast<QPushButton*>(focused); push && !c.autoDefault)
            push->setAutoDefault(false);
        focused->setGeometry(10, 50, 80, 30);
        showActive(*window);
        focused->setFocus(Qt::TabFocusReason);
        QSignalSpy focusedClicks(focused, &QAbstractButton::clicked);
        QSignalSpy defaultClicks(defaultButton, &QAbstractButton::clicked);
        send(*focused, c.key, c.modifiers, c.autoRepeat);
        EXPECT_EQ(focusedClicks.size(), c.focusedClicks);
        EXPECT_EQ(defaultClicks.size(), c.defaultClicks);
    }

    // An alert answers Return with its first button, the default.
    KeyboardFocus keyboard;
    QList<int> answers;
    AlertDescription alert;
    alert.title = QStringLiteral("Switch Location?");
    alert.buttons = QStringList{QStringLiteral("Switch"), QStringLiteral("Cancel")};
    alert.answer = [&answers](int response) { answers.append(response); };
    AlertDialog dialog(std::move(alert));
    showActive(dialog);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    send(*focused, Qt::Key_Return);
    EXPECT_EQ(answers, QList<int>{AlertDescription::FirstButton});
}

} // namespace
