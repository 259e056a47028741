#include "EmptyCellView.h"
#include "UpdateView.h"
#include "ViewTag.h"
#include "WidgetPixels.h"

#include <gtest/gtest.h>

TEST(EmptyCellViewTest, SaysWhichListIsEmpty) {
    struct Case {
        int kind;
        QString text;
    };
    const QString locations = QStringLiteral("No locations found.");
    for (const Case& c :
         {Case{EmptyCellView::Recents, QStringLiteral("Locations you connect to will show up here.")},
          Case{EmptyCellView::Favorites, QStringLiteral("Mark a location as a favorite to find it here.")},
          Case{EmptyCellView::Locations, locations}, Case{7, locations}, Case{-1, locations}}) {
        EmptyCellView cell;
        cell.configure(c.kind);
        EXPECT_EQ(cell.lblTitle()->text(), c.text) << c.kind;
    }
    EmptyCellView cell;
    cell.resize(300, 60);
    cell.configure(EmptyCellView::Recents);
    EXPECT_GT(WidgetPixels::paintedCount(WidgetPixels::render(cell)), 0);
    EXPECT_EQ(cell.objectName(), QLatin1String(EmptyCellView::Identifier));
}

TEST(ViewTagTest, FindsTheFirstTaggedDescendantDepthFirst) {
    QWidget root;
    ViewTag::set(root, 2);
    auto* outer = new QWidget(&root);
    auto* inner = new QWidget(outer);
    auto* later = new QWidget(&root);
    ViewTag::set(*inner, 2);
    ViewTag::set(*later, 2);
    ViewTag::set(*outer, 1);
    EXPECT_EQ(ViewTag::find(&root, 2), inner) << "not the root itself; depth first";
    EXPECT_EQ(ViewTag::find(&root, 1), outer);
    EXPECT_EQ(ViewTag::find(&root, 3), nullptr);
    EXPECT_EQ(ViewTag::find(nullptr, 1), nullptr);
    EXPECT_EQ(ViewTag::of(*later), 2);
    EXPECT_EQ(ViewTag::of(QWidget()), 0);
}

TEST(UpdateViewTest, KeepsItsMessage) {
    UpdateView view;
    EXPECT_FALSE(view.message().has_value());
    view.setProperty("message", QStringLiteral("Checking for updates"));
    EXPECT_EQ(view.message(), QStringLiteral("Checking for updates"));
    view.setMessage(std::nullopt);
    EXPECT_FALSE(view.message().has_value());
}
