#include "KeptTextLabel.h"
#include "WidgetPixels.h"

#include <QCoreApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// What the window shows, once the paints and the work queued after them are
// done.
QImage onScreen(QWidget& window) {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A kept label and a plain one side by side with the same settings.
struct Pair {
    Pair() {
        window.resize(400, 100);
        kept = new KeptTextLabel(QStringLiteral("Connected"), &window);
        plain = new QLabel(QStringLiteral("Connected"), &window);
        for (QLabel* label : {static_cast<QLabel*>(kept), plain}) {
            label->setAlignment(Qt::AlignCenter);
            label->resize(180, 40);
        }
        plain->move(200, 0);
    }
    void both(const std::function<void(QLabel&)>& change) {
        change(*kept);
        change(*plain);
    }
    QImage shown(QLabel* label) { return onScreen(window).copy(QRect(label->pos(), label->size())); }

    QWidget window;
    KeptTextLabel* kept;
    QLabel* plain;
};

} // namespace

// A label over an animation repaints with every frame: its text is drawn
// once and kept, and drawn anew after whatever changes how it looks; it shows
// the same as a plain label all along.
TEST(KeptTextLabelTest, KeepsItsDrawnTextUntilItsLookChanges) {
    struct Case {
        const char* name;
        std::function<void(QLabel&)> change;
        bool keptAfter;
    };
    const std::vector<Case> cases = {
        {"new text", [](QLabel& l) { l.setText(QStringLiteral("Disconnected")); }, true},
        {"resized", [](QLabel& l) { l.resize(120, 40); }, true},
        {"bold", [](QLabel& l) {
             QFont font = l.font();
             font.setBold(true);
             l.setFont(font);
         }, true},
        {"new text colour", [](QLabel& l) {
             QPalette palette = l.palette();
             palette.setColor(QPalette::WindowText, Qt::red);
             l.setPalette(palette);
         }, true},
        {"disabled", [](QLabel& l) { l.setEnabled(false); }, true},
        {"aligned left", [](QLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }, true},
        {"rich text", [](QLabel& l) { l.setText(QStringLiteral("<b>Connected</b> now")); }, false},
        {"selectable", [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        pair.window.show();
        EXPECT_EQ(pair.shown(pair.kept), pair.shown(pair.plain));
        ASSERT_TRUE(pair.kept->isKept());

        pair.both(c.change);
        EXPECT_FALSE(pair.kept->isKept()) << "an image of the old look";
        EXPECT_EQ(pair.shown(pair.kept), pair.shown(pair.plain));
        EXPECT_EQ(pair.kept->isKept(), c.keptAfter);
        // Repainted (as under an animation), it still shows the same.
        pair.kept->update();
        pair.plain->update();
        EXPECT_EQ(pair.shown(pair.kept), pair.shown(pair.plain));
    }
}
