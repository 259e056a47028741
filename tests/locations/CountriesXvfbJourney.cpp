// The Locations tab on a real X server (a virtual one, Xvfb, of the test's
// own) over the simulated SDK: the country list is grabbed from the X server
// as the user would see it and saved as <build>/screenshots/
// locations-countries-xvfb.png; the flag of every visible row must be drawn.
#include "LocationsTest.h"
#include "Screenshot.h"

#include <ExploreTabViewController.h>
#include <LocationListModel.h>
#include <RowView.h>

#include <QApplication>
#include <cstdio>
#include <QDir>
#include <QListView>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using ServerPtr = std::shared_ptr<KeelDataFetcher::Server>;

class CountriesXvfbJourney : public LocationsTest {
protected:
    CountriesXvfbJourney() { setUpKeel(); }

    void settle(std::chrono::milliseconds span) {
        for (auto done = 0ms; done < span; done += 100ms)
            advance(100ms);
    }
};

// How many different colours the rectangle holds: a drawn flag has several,
// an empty spot one or two (background, anti-aliased edge).
int colourCount(const QImage& image, const QRect& rect) {
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

TEST_F(CountriesXvfbJourney, TheCountryListShowsAFlagOnEveryRow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ExploreTabViewController::Dependencies d;
    fillShared(d.countries.model);
    d.countries.model.user = [this] { return user(); };
    fillShared(d.cities.model);
    d.countries.alerts = alerts;
    d.cities.alerts = alerts;
    ExploreTabViewController explore(nullptr, std::move(d));
    explore.resize(400, 600);
    explore.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&explore));
    settle(1s);
    QListView* view = explore.countries()->tableView();
    ASSERT_GT(view->model()->rowCount(), 3);
    // Let the X server receive the painted frame.
    explore.repaint();
    QApplication::processEvents();
    QApplication::sync();

    const QImage grabbed = explore.screen()->grabWindow(explore.winId()).toImage();
    ASSERT_FALSE(grabbed.isNull());
    const qreal ratio = grabbed.width() / qreal(explore.width());
    const QString file = QDir(Screenshot::folder()).filePath(QStringLiteral("locations-countries-xvfb.png"));
    ASSERT_TRUE(grabbed.save(file)) << file.toStdString();

    int checked = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        if (!view->viewport()->rect().contains(rect)) {
            std::printf("row %d at %d,%d %dx%d outside the viewport %dx%d\n", row, rect.x(), rect.y(), rect.width(),
                        rect.height(), view->viewport()->width(), view->viewport()->height());
            break;
        }
        const QRect flag = RowView::flagRect(rect).translated(view->viewport()->mapTo(&explore, QPoint(0, 0)));
        const QRect scaled(QPoint(int(flag.left() * ratio), int(flag.top() * ratio)),
                           QSize(int(flag.width() * ratio), int(flag.height() * ratio)));
        const auto server = view->model()->index(row, 0).data(LocationListModel::ServerRole).value<ServerPtr>();
        EXPECT_GT(colourCount(grabbed, scaled.adjusted(2, 2, -2, -2)), 2)
            << "no flag drawn for " << server->code.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

} // namespace
