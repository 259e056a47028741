// The Locations tab on a real X server (a virtual one, Xvfb, of the test's
// own) over the simulated SDK, in the light and the dark palette: the ping
// line and the sectioned location list are grabbed from the X server as the
// user would see them and saved as <build>/screenshots/
// locations-countries-{light,dark}-xvfb.png; the flag of every visible
// location row must be drawn, inside a frame that reads on light and dark
// rows alike. The filter and sort sheets open over the window as sheets of
// it (locations-{filter,sort}-sheet-{light,dark}-xvfb.png).
#include "LocationsTest.h"
#include "Screenshot.h"

#include <AppPalette.h>
#include <CountriesViewController1.h>
#include <ExploreTabViewController.h>
#include <FilterViewController.h>
#include <FlagImages.h>
#include <LocationListModel.h>
#include <RowView.h>
#include <SectionedLocationModel.h>
#include <SortViewController.h>
#include <Theme.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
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

    std::unique_ptr<ExploreTabViewController> openShown() {
        ExploreTabViewController::Dependencies d;
        fillShared(d.countries.model);
        d.countries.model.user = [this] { return user(); };
        fillShared(d.cities.model);
        d.countries.alerts = alerts;
        d.cities.alerts = alerts;
        auto explore = std::make_unique<ExploreTabViewController>(nullptr, std::move(d));
        explore->resize(400, 600);
        explore->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(explore.get()));
        settle(5s);
        return explore;
    }

    // Everything the X server shows in `area` (screen coordinates), saved.
    static QImage grabScreen(const QWidget& widget, const QRect& area, const QString& name) {
        QApplication::processEvents();
        QApplication::sync();
        const QImage grabbed = widget.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const QString file = QDir(Screenshot::folder()).filePath(name + QStringLiteral("-xvfb.png"));
        EXPECT_TRUE(grabbed.save(file)) << file.toStdString();
        return grabbed;
    }
};

bool near(QRgb pixel, const QColor& expected) {
    const int tolerance = 24;
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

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
        const auto shown = openShown();
        ExploreTabViewController& explore = *shown;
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
            // The frame: the middle of each edge carries its grey.
            const QPoint edges[] = {{scaled.left(), scaled.center().y()},
                                    {scaled.right(), scaled.center().y()},
                                    {scaled.center().x(), scaled.top()},
                                    {scaled.center().x(), scaled.bottom()}};
            for (const QPoint& edge : edges) {
                EXPECT_TRUE(near(grabbed.pixel(edge), FlagImages::frameColor()))
                    << "no frame around the flag of " << server->code.toStdString() << " at " << edge.x() << ","
                    << edge.y() << ": " << QColor(grabbed.pixel(edge)).name().toStdString();
            }
            ++checked;
        }
        EXPECT_GT(checked, 3);
    }
}

TEST_F(CountriesXvfbJourney, TheFilterAndSortSheetsOpenOverTheWindowAsSheets) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        auto explore = openShown();
        CountriesViewController1* countries = explore->countries();
        const QRect window(explore->mapToGlobal(QPoint(0, 0)), explore->size());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        const auto checkPlacement = [&](QWidget* sheet) {
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            EXPECT_TRUE(sheet->windowFlags().testFlag(Qt::FramelessWindowHint) ||
                        sheet->windowType() == Qt::Popup)
                << "no window frame of its own, no cut title";
            const QRect frame = sheet->frameGeometry();
            EXPECT_TRUE(window.contains(frame)) << "the sheet stays over its window";
            EXPECT_LE(std::abs(frame.center().x() - window.center().x()), 1) << "centred on the window";
            EXPECT_GE(frame.top(), window.top());
            EXPECT_LE(frame.top() - window.top(), 48) << "hanging from the window's top";
            const QSize content = sheet->sizeHint().expandedTo(sheet->minimumSizeHint());
            EXPECT_GE(sheet->width(), content.width()) << "sized for its content";
            EXPECT_GE(sheet->height(), content.height()) << "sized for its content";
            EXPECT_LT(sheet->height(), window.height() / 2) << "no larger than its content needs";
        };

        countries->showFilterVC();
        FilterViewController* filter = countries->filterSheet();
        checkPlacement(filter);
        EXPECT_EQ(filter->btnCancel()->text(), QStringLiteral("CANCEL"));
        EXPECT_EQ(filter->btnProceed()->text(), QStringLiteral("OKAY"));
        for (QWidget* part : std::initializer_list<QWidget*>{filter->lblTitle(), filter->btnP2P(), filter->btnCancel(),
                                                             filter->btnProceed()})
            EXPECT_TRUE(filter->rect().contains(QRect(part->mapTo(filter, QPoint(0, 0)), part->size())))
                << part->objectName().toStdString() << " is cut";
        grabScreen(*explore, window, QStringLiteral("locations-filter-sheet-%1").arg(theme));
        filter->btnCancel()->click();
        QApplication::processEvents();

        countries->showSortVC();
        SortViewController* sort = countries->sortSheet();
        checkPlacement(sort);
        EXPECT_TRUE(sort->button(1)->isChecked()) << "the sheet marks the list's order (popularity)";
        EXPECT_FALSE(sort->button(0)->isChecked());
        EXPECT_FALSE(sort->button(2)->isChecked());
        grabScreen(*explore, window, QStringLiteral("locations-sort-sheet-%1").arg(theme));
        sort->close();
        QApplication::processEvents();
    }
}

// The P2P filter, once on, showed nowhere: the checked filter button was
// faint in the light appearance and like Sort in the dark one. In both, its
// title names P2P and its accessible name says the filter is on
// (locations-filter-on-{light,dark}-xvfb.png).
TEST_F(CountriesXvfbJourney, TheFilterButtonShowsTheP2PFilterInLightAndDark) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QPalette appearance = QApplication::palette();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(AppPalette::make(dark));
        auto explore = openShown();
        CountriesViewController1* countries = explore->countries();
        QPushButton* button = countries->btnP2P();
        QTest::mouseClick(button, Qt::LeftButton);
        FilterViewController* filter = countries->filterSheet();
        ASSERT_TRUE(filter);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(filter));
        QTest::mouseClick(filter->btnP2P(), Qt::LeftButton);
        QTest::mouseClick(filter->btnProceed(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(countries->model().filterOn(LocationSearch::FilterBy::P2P));
        EXPECT_TRUE(button->text().contains(QStringLiteral("P2P"))) << button->text().toStdString();
        EXPECT_NE(button->text(), countries->btnSort()->text());
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Filter, P2P filter on"));
        const QRect window(explore->mapToGlobal(QPoint(0, 0)), explore->size());
        grabScreen(*explore, window, QStringLiteral("locations-filter-on-%1").arg(dark ? "dark" : "light"));
    }
    QApplication::setPalette(appearance);
}

} // namespace
