#include "CustomTabView.h"
#include "ViewTag.h"

#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

const NamedColor tabText{QColor(100, 100, 120), QColor(170, 170, 190)};

struct TabView : testing::Test {
    TabView() {
        auto* layout = new QHBoxLayout(&view);
        title = new QLabel(QStringLiteral("Favorites"));
        indicator = new QWidget;
        ViewTag::set(*title, CustomTabView::TitleTag);
        ViewTag::set(*indicator, CustomTabView::IndicatorTag);
        layout->addWidget(title);
        layout->addWidget(indicator);
    }
    CustomTabView view{nullptr, AssetCatalog(QString(), {{QStringLiteral("TabText"), tabText}})};
    QLabel* title = nullptr;
    QWidget* indicator = nullptr;
};

} // namespace

TEST_F(TabView, SelectedTabsShowABoldOrangeTitleAndTheIndicator) {
    view.setIsSelected(true);
    view.updateSelection();
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pixelSize(), 12);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), CustomTabView::selectedTitleColor());
    EXPECT_FALSE(indicator->isHidden());

    view.setIsSelected(false);
    view.updateSelection();
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), tabText.light);
    EXPECT_TRUE(indicator->isHidden());
}

TEST_F(TabView, TheUnselectedTitleFollowsTheAppearance) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    view.setPalette(dark);
    view.updateSelection();
    EXPECT_EQ(title->palette().color(QPalette::WindowText), tabText.dark);
}

TEST(CustomTabViewTest, AMissingPartIsLeftAlone) {
    CustomTabView view;
    auto* notALabel = new QWidget(&view);
    ViewTag::set(*notALabel, CustomTabView::TitleTag);
    view.setIsSelected(true);
    view.updateSelection();
    EXPECT_FALSE(notALabel->isHidden());
}
