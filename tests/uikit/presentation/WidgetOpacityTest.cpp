#include "WidgetOpacity.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class CountingWidget : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::blue);
    }
};

} // namespace

// A panel faded in to full opacity is opaque again: a widget wholly under it
// no longer repaints (nor makes the panel repaint) when it changes. Left with
// its effect, the panel would let everything under it repaint with it.
TEST(WidgetOpacityTest, AFullyOpaquePanelHidesTheWidgetsUnderIt) {
    struct Case {
        qreal opacity;
        bool underRepaints;
    };
    const Case cases[] = {{0.0, true}, {0.5, true}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        QWidget window;
        window.resize(200, 200);
        auto* under = new CountingWidget(&window);
        under->setGeometry(50, 50, 50, 50);
        auto* panel = new QWidget(&window);
        panel->setAutoFillBackground(true);
        panel->setGeometry(0, 0, 200, 200);
        window.show();
        // Faded in from nothing, as the presenting animations do.
        WidgetOpacity::set(*panel, 0.0);
        WidgetOpacity::set(*panel, c.opacity);
        EXPECT_DOUBLE_EQ(WidgetOpacity::of(*panel), c.opacity);
        QCoreApplication::processEvents();

        under->paints = 0;
        under->update();
        QCoreApplication::processEvents();
        EXPECT_EQ(under->paints > 0, c.underRepaints);
    }
}
