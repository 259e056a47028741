// The Locations tab on a real X server (a virtual one, Xvfb, of the test's
// own) over the simulated SDK, in the light and the dark palette: the ping
// line and the sectioned location list are grabbed from the X server as the
// user would see them and saved as <build>/screenshots/
// locations-countries-{light,dark}-xvfb.png; the flag of every visible
// location row must be drawn.
#include "LocationsTest.h"
#include "Screenshot.h"

#include <AppPalette.h>
#include <ExploreTabViewController.h>
#include <LocationListModel.h>
#include <RowView.h>
#include <SectionedLocationModel.h>
#include <Theme.h>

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

TEST_F(CountriesXvfbJourney, TheLocationsTabShowsAFlagOnEveryRowInLightAndDark) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    preservedPreferences().setEnablePing(true);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        ASSERT_EQ(Theme::isDark(), dark);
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
        settle(5s);
        QListView* view = explore.countries()->tableView();
        ASSERT_GT(view->model()->rowCount(), 3);
        // Let the X server receive the painted frame.
        explore.repaint();
        QApplication::processEvents();
        QApplication::sync();

        const QImage grabbed = explore.screen()->grabWindow(explore.winId()).toImage();
        ASSERT_FALSE(grabbed.isNull());
        const qreal ratio = grabbed.width() / qreal(explore.width());
        const QString file = QDir(Screenshot::folder())
                                 .filePath(QStringLiteral("locations-countries-%1-xvfb.png")
                                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        ASSERT_TRUE(grabbed.save(file)) << file.toStdString();

        int checked = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(SectionedLocationModel::KindRole).toInt() != int(SectionedLocationModel::RowKind::Location))
                continue;
            const QRect rect = view->visualRect(index);
            if (!view->viewport()->rect().contains(rect))
                break;
            const QRect flag = RowView::flagRect(rect).translated(view->viewport()->mapTo(&explore, QPoint(0, 0)));
            const QRect scaled(QPoint(int(flag.left() * ratio), int(flag.top() * ratio)),
                               QSize(int(flag.width() * ratio), int(flag.height() * ratio)));
            const auto server = index.data(LocationListModel::ServerRole).value<ServerPtr>();
            EXPECT_GT(colourCount(grabbed, scaled.adjusted(2, 2, -2, -2)), 2)
                << "no flag drawn for " << server->code.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 3);
    }
}

} // namespace
