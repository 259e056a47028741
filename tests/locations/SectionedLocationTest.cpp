// The sectioned location list's parts without the screen: its section
// scheme over the three lists, the filter bar's tiles and the filter sheet.
#include "EngineTest.h"

#include <AssetCatalog.h>
#include <CustomSearchField.h>
#include <FilterTypeCellView.h>
#include <FilterViewController.h>
#include <PreservedPreferences.h>
#include <SectionedLocationModel.h>
#include <WidgetPixels.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalSpy>

namespace {

using Filter = SectionedLocationModel::Filter;
using Kind = SectionedLocationModel::RowKind;
using ServerPtr = SectionedLocationModel::ServerPtr;
using Position = SectionedLocationModel::Position;

QList<ServerPtr> countries(int count) {
    QList<ServerPtr> rows;
    for (int i = 0; i < count; ++i)
        rows.append(EngineTest::countryRow(QStringLiteral("C%1").arg(i), QStringLiteral("Country %1").arg(i)));
    return rows;
}

struct SectionCase {
    const char* name;
    Filter filter;
    int locations, recents, favorites;
    std::vector<Kind> kinds;          // every row, in order
    const char* listHeader;           // the list section's header text, or none
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class SectionScheme : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionScheme, RowsFollowTheFilterAndItsList) {
    const SectionCase& c = GetParam();
    SectionedLocationModel model;
    model.setLocations(countries(c.locations));
    model.setRecents(countries(c.recents));
    model.setFavorites(countries(c.favorites));
    model.setFilterType(c.filter);

    ASSERT_EQ(model.rowCount(), int(c.kinds.size()));
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.kind(row), c.kinds[std::size_t(row)]) << "row " << row;
    EXPECT_EQ(model.headerText(0), QStringLiteral("SERVER TYPE"));
    EXPECT_EQ(model.sectionHasHeader(1), c.listHeader != nullptr);
    if (c.listHeader) {
        EXPECT_EQ(model.headerText(2), QString::fromLatin1(c.listHeader));
    }
    // Only location rows carry a location, and only they can be chosen
    // besides the filter bar.
    for (int row = 0; row < model.rowCount(); ++row) {
        const Kind kind = model.kind(row);
        const bool location = kind == Kind::Location || kind == Kind::Recent || kind == Kind::Favorite;
        EXPECT_EQ(model.server(row) != nullptr, location) << "row " << row;
        EXPECT_EQ(model.isSelectable(row), location || kind == Kind::FilterBar) << "row " << row;
    }
    EXPECT_EQ(model.kind(model.rowCount()), Kind::None);
}

const std::vector<Kind> kTop = {Kind::Header, Kind::FilterBar};
std::vector<Kind> top(std::initializer_list<Kind> rest) {
    std::vector<Kind> kinds = kTop;
    kinds.insert(kinds.end(), rest);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(
    SectionedLocationModel, SectionScheme,
    ::testing::Values(
        SectionCase{"AllWithLocations", Filter::All, 2, 0, 0, top({Kind::Header, Kind::Location, Kind::Location}), "LOCATIONS"},
        SectionCase{"AllEmptyShowsNothing", Filter::All, 0, 3, 3, top({}), nullptr},
        SectionCase{"PfEmptyShowsNothing", Filter::PF, 0, 1, 1, top({}), nullptr},
        SectionCase{"P2PTitle", Filter::P2P, 1, 0, 0, top({Kind::Header, Kind::Location}), "P2P"},
        SectionCase{"RecentsList", Filter::Recents, 5, 1, 0, top({Kind::Header, Kind::Recent}), "RECENTS"},
        SectionCase{"RecentsEmptyRowWithoutHeader", Filter::Recents, 5, 0, 2, top({Kind::Empty}), nullptr},
        SectionCase{"FavoritesList", Filter::Favorites, 0, 0, 2, top({Kind::Header, Kind::Favorite, Kind::Favorite}), "FAVORITES"},
        SectionCase{"FavoritesEmptyRowWithoutHeader", Filter::Favorites, 4, 4, 0, top({Kind::Empty}), nullptr}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST(SectionedLocationModel, RowsMapToTheirSectionAndOutsideRowsToTheFirst) {
    SectionedLocationModel model;
    model.setLocations(countries(3));
    const std::vector<std::pair<int, Position>> cases = {
        {0, {0, 0}}, {1, {0, 1}}, {2, {1, 0}}, {3, {1, 1}}, {5, {1, 3}}, {6, {0, 0}}, {-1, {0, 0}}};
    for (const auto& [row, expected] : cases)
        EXPECT_EQ(model.sectionForRow(row), expected) << "row " << row;
    EXPECT_EQ(model.rowsInSection(2), 0);
    EXPECT_FALSE(model.sectionHasHeader(2));
    // The list section's first location is the list's first element.
    EXPECT_EQ(model.server(3), model.locations().front());
}

TEST(SectionedLocationModel, FilterTagsAndTitles) {
    const std::vector<std::pair<int, const char*>> titles = {
        {0, "LOCATIONS"}, {1, "RECENTS"}, {2, "FAVORITES"}, {3, "PF"}, {4, "P2P"}};
    for (const auto& [tag, title] : titles) {
        ASSERT_TRUE(SectionedLocationModel::filterFromTag(tag).has_value());
        EXPECT_EQ(SectionedLocationModel::title(*SectionedLocationModel::filterFromTag(tag)),
                  QString::fromLatin1(title));
    }
    EXPECT_FALSE(SectionedLocationModel::filterFromTag(5).has_value());
    EXPECT_FALSE(SectionedLocationModel::filterFromTag(-1).has_value());
}

TEST(SectionedLocationModel, ARowOfTheSameLocationIsRedrawnWhereverItIsShown) {
    SectionedLocationModel model;
    const QList<ServerPtr> rows = countries(3);
    model.setLocations(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.reloadRow(rows[1]->id));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 4);
    EXPECT_FALSE(model.reloadRow(QStringLiteral("elsewhere")));
}

TEST(SectionedLocationModel, RecentRowsStarAsRecentsAndOnlyLocationRowsOpenCities) {
    SectionedLocationModel model;
    ServerPtr country = countries(1).front();
    country->servers = QList<ServerPtr>{EngineTest::cityRow(7, QStringLiteral("Town"), country->code)};
    model.setLocations({country});
    model.setRecents({country});
    model.setFavorites({country});
    const QModelIndex row = model.index(3);
    EXPECT_TRUE(row.data(LocationListModel::HasCitiesRole).toBool());
    EXPECT_EQ(RowType(row.data(LocationListModel::RowTypeRole).toInt()), RowType::Country);
    model.setFilterType(Filter::Recents);
    EXPECT_EQ(RowType(model.index(3).data(LocationListModel::RowTypeRole).toInt()), RowType::Recent);
    EXPECT_FALSE(model.index(3).data(LocationListModel::HasCitiesRole).toBool());
    model.setFilterType(Filter::Favorites);
    EXPECT_FALSE(model.index(3).data(LocationListModel::HasCitiesRole).toBool());
}

TEST(FilterTypeCellView, OnlyTheChosenTileIsFilledBorderlessWhiteAndDisabled) {
    FilterTypeCellView bar;
    const QColor fill = AssetCatalog::main().color(QStringLiteral("TextColor"));
    ASSERT_TRUE(fill.isValid()) << "the named colour exists";
    for (int chosen = 0; chosen < FilterTypeCellView::TileCount; ++chosen) {
        bar.highlight(chosen);
        for (int i = 0; i < FilterTypeCellView::TileCount; ++i) {
            const FilterTypeCellView::Tile& tile = bar.tile(i);
            const bool isChosen = i == chosen;
            EXPECT_EQ(tile.background, isChosen ? fill : QColor(Qt::white)) << chosen << "/" << i;
            EXPECT_EQ(tile.enabled, !isChosen) << chosen << "/" << i;
            EXPECT_EQ(tile.borderWidth, isChosen ? 0.0 : 1.0) << chosen << "/" << i;
            EXPECT_EQ(tile.borderColor, isChosen ? QColor(Qt::transparent) : QColor(226, 235, 241));
            EXPECT_EQ(tile.captionColor, isChosen ? QColor(Qt::white) : QColor(112, 112, 112));
        }
    }
}

TEST(FilterTypeCellView, OnTheDarkPaletteTheOtherTilesAreDarkWithLightCaptions) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x24, 0x26, 0x2e));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xf0));
    struct Case {
        QPalette palette;
        bool darkTile;
    };
    for (const Case& c : {Case{before, false}, Case{dark, true}}) {
        QApplication::setPalette(c.palette);
        FilterTypeCellView bar;
        bar.highlight(0);
        const QRect row(0, 0, 400, FilterTypeCellView::Height);
        QImage image(row.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bar.paint(painter, row);
        painter.end();
        // A spot of the second tile's fill beside its caption.
        const QRect tile = FilterTypeCellView::tileRect(row, 1);
        const QColor fill = image.pixelColor(tile.left() + 4, tile.center().y());
        EXPECT_EQ(fill.lightness() < 128, c.darkTile) << fill.name().toStdString();
    }
    QApplication::setPalette(before);
}

// On the dark palette the chosen fill ("TextColor") is a light blue, and its
// white caption read at 2 to 1.
TEST(FilterTypeCellView, EveryCaptionReadsOnItsTileInBothAppearances) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x24, 0x26, 0x2e));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xf0));
    for (const QPalette& palette : {before, dark}) {
        QApplication::setPalette(palette);
        const char* appearance = palette == dark ? "dark" : "light";
        FilterTypeCellView bar;
        for (int chosen = 0; chosen < FilterTypeCellView::TileCount; ++chosen) {
            bar.highlight(chosen);
            for (int i = 0; i < FilterTypeCellView::TileCount; ++i) {
                const FilterTypeCellView::Tile tile = bar.painted(i);
                EXPECT_GE(WidgetPixels::contrast(tile.captionColor, tile.background), 4.5)
                    << appearance << ", tile " << i << (i == chosen ? " (chosen)" : "") << ": "
                    << tile.captionColor.name().toStdString() << " on " << tile.background.name().toStdString();
            }
        }
    }
    QApplication::setPalette(before);
}

TEST(FilterTypeCellView, APressReportsTheTileUnlessItIsTheChosenOne) {
    FilterTypeCellView bar;
    QSignalSpy pressed(&bar, &FilterTypeCellView::filterServer);
    const QRect row(0, 0, 400, FilterTypeCellView::Height);
    bar.highlight(2);
    EXPECT_TRUE(bar.press(row, FilterTypeCellView::tileRect(row, 4).center()));
    EXPECT_TRUE(bar.press(row, FilterTypeCellView::tileRect(row, 2).center())) << "taken, not reported";
    EXPECT_FALSE(bar.press(row, QPoint(2, 2))) << "the margin is no tile";
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.front().at(0).toInt(), 4);
    for (int i = 0; i < FilterTypeCellView::TileCount; ++i)
        EXPECT_FALSE(FilterTypeCellView::caption(i).contains(QLatin1Char('.'))) << "an English caption";
}

// The keyboard on the bar: from the chosen tile, the arrows move the
// keyboard's tile within the bar and Return, Enter or Space press it as a
// click does; the keys that move between rows are the list's.
struct BarKeys {
    const char* name;
    int chosen;
    std::vector<int> keys;
    int cursor;               // the keyboard's tile after the keys
    std::vector<int> pressed; // the tags reported
};

void PrintTo(const BarKeys& c, std::ostream* os) {
    *os << c.name;
}

class FilterBarKeys : public ::testing::TestWithParam<BarKeys> {};

TEST_P(FilterBarKeys, ArrowsMoveTheKeyboardTileWithinTheBarAndReturnOrSpacePressIt) {
    const BarKeys& c = GetParam();
    FilterTypeCellView bar;
    bar.highlight(c.chosen);
    QSignalSpy pressed(&bar, &FilterTypeCellView::filterServer);
    for (const int key : c.keys) {
        const bool rowKey = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab;
        EXPECT_NE(bar.keyPressed(key), rowKey) << "key " << key;
    }
    EXPECT_EQ(bar.cursor(), c.cursor);
    std::vector<int> reported;
    for (const QList<QVariant>& signal : pressed)
        reported.push_back(signal.at(0).toInt());
    EXPECT_EQ(reported, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FilterBarKeys,
    ::testing::Values(
        BarKeys{"StartsOnTheChosenTile", 3, {}, 3, {}},
        BarKeys{"RightThenReturn", 0, {Qt::Key_Right, Qt::Key_Return}, 1, {1}},
        BarKeys{"EnterAndSpacePressToo", 2, {Qt::Key_Left, Qt::Key_Enter, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space},
                3, {1, 3}},
        BarKeys{"StopsAtTheLastTile", 3, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 4, {4}},
        BarKeys{"StopsAtTheFirstTile", 1, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}, 0, {0}},
        BarKeys{"TheChosenTilePressesNothing", 2, {Qt::Key_Return, Qt::Key_Space}, 2, {}},
        BarKeys{"RowKeysAreTheLists", 0, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}, 0, {}}),
    [](const ::testing::TestParamInfo<BarKeys>& info) { return std::string(info.param.name); });

TEST(FilterTypeCellView, TheKeyboardTileFollowsATileChosenByAClick) {
    FilterTypeCellView bar;
    const QRect row(0, 0, 400, FilterTypeCellView::Height);
    QObject::connect(&bar, &FilterTypeCellView::filterServer, &bar, [&bar](int tag) { bar.highlight(tag); });
    bar.keyPressed(Qt::Key_Right);
    ASSERT_TRUE(bar.press(row, FilterTypeCellView::tileRect(row, 3).center()));
    EXPECT_EQ(bar.cursor(), 3);
    bar.keyPressed(Qt::Key_Left);
    bar.keyPressed(Qt::Key_Return);
    EXPECT_EQ(bar.highlighted(), 2);
}

TEST(CustomSearchField, RunsItsHooksWhenItGainsAndLosesTheFocus) {
    QWidget window;
    auto* field = new CustomSearchField(&window);
    auto* other = new QPushButton(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    QStringList heard;
    field->onFocus = [&] { heard.append(QStringLiteral("focus")); };
    field->onUnfocus = [&] { heard.append(QStringLiteral("unfocus")); };
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    other->setFocus();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("focus"), QStringLiteral("unfocus")}));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Search"));
}

class FilterSheetTest : public EngineTest {};

TEST_F(FilterSheetTest, OkayReportsTheSwitchCancelNothingAndAResetReportsOffOnce) {
    {
        FilterViewController sheet(nullptr, &center);
        QSignalSpy applied(&sheet, &FilterViewController::didApplyFilter);
        sheet.setFilterOn(true);
        EXPECT_TRUE(sheet.btnP2P()->isChecked());
        EXPECT_EQ(sheet.btnProceed()->text(), QStringLiteral("OKAY"));
        sheet.btnProceed()->click();
        ASSERT_EQ(applied.size(), 1);
        EXPECT_TRUE(applied.front().at(0).toBool()) << "unchanged, reported again";
    }
    {
        FilterViewController sheet(nullptr, &center);
        QSignalSpy applied(&sheet, &FilterViewController::didApplyFilter);
        sheet.show();
        sheet.btnP2P()->click();
        EXPECT_TRUE(sheet.isFilterOn());
        sheet.btnCancel()->click();
        EXPECT_TRUE(applied.isEmpty());
        EXPECT_FALSE(sheet.isVisible());
    }
    {
        FilterViewController sheet(nullptr, &center);
        QSignalSpy applied(&sheet, &FilterViewController::didApplyFilter);
        sheet.setFilterOn(true);
        sheet.show();
        center.post(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification));
        ASSERT_EQ(applied.size(), 1);
        EXPECT_FALSE(applied.front().at(0).toBool());
        EXPECT_TRUE(sheet.isVisible()) << "the sheet stays";
        EXPECT_TRUE(sheet.isFilterOn()) << "and keeps its own state";
    }
}

} // namespace
