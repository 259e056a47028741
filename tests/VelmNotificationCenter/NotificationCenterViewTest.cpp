#include "NotificationFixtures.h"

#include <ManualClock.h>
#include <NotificationCardContent.h>
#include <NotificationCell.h>
#include <NotificationCenterView.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace NotificationFixtures;

namespace {

const QStringList kEnglish{QStringLiteral("en")};

TEST(NotificationCardContent, WhatACardShowsTable) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    NotificationItem unread = item("a", 940);
    const auto card = NotificationCardContent::of(unread, now, kEnglish);
    EXPECT_EQ(card.title, QStringLiteral("a"));
    EXPECT_EQ(card.date, QStringLiteral("1 minute ago"));
    EXPECT_FALSE(card.primaryHidden);
    EXPECT_TRUE(card.secondaryHidden);        // empty caption
    EXPECT_FALSE(card.tertiaryHidden);
    EXPECT_FALSE(card.closeHidden);           // temporary
    EXPECT_EQ(card.imageName, QStringLiteral("billing"));
    EXPECT_EQ(card.fillColorName, QStringLiteral("Background"));

    NotificationItem other = item("b", 1000, true);
    other.type = NotificationType::persistent;
    other.category = QStringLiteral("Billing");
    other.ctaTertiary.reset();
    const auto read = NotificationCardContent::of(other, now, kEnglish);
    EXPECT_TRUE(read.closeHidden);
    EXPECT_TRUE(read.tertiaryHidden);
    EXPECT_EQ(read.imageName, QStringLiteral("default"));
    EXPECT_EQ(read.fillColorName, QStringLiteral("Cards"));
}

TEST(NotificationCardContent, ButtonsReportTheirRoleOrNothing) {
    using Button = NotificationCardContent::Button;
    NotificationItem withAll = item("a", 1);
    NotificationItem withoutTertiary = item("b", 1);
    withoutTertiary.ctaTertiary.reset();
    const auto close = NotificationCardContent::press(Button::Close, withAll);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->first, ActionType::NOTIFICATION_DISMISS);
    EXPECT_FALSE(close->second);
    const auto tertiary = NotificationCardContent::press(Button::Tertiary, withAll);
    ASSERT_TRUE(tertiary && tertiary->second);
    EXPECT_EQ(tertiary->first, ActionType::NOTIFICATION_ACTION);
    EXPECT_EQ(tertiary->second->type, NotificationItemCTA::CTAType::tertiary);
    EXPECT_FALSE(withAll.ctaTertiary->type); // the item itself is untouched
    EXPECT_EQ(NotificationCardContent::press(Button::Secondary, withAll)->second->type,
              NotificationItemCTA::CTAType::secondary);
    EXPECT_FALSE(NotificationCardContent::press(Button::Tertiary, withoutTertiary));
}

TEST(NotificationCenterView, EmptyListShowsTheEmptyTextAndCardsHideIt) {
    ManualClock clock;
    NotificationCenterView view(clock);
    view.resize(400, 600);
    view.show();
    EXPECT_FALSE(view.emptyView()->isHidden());
    EXPECT_TRUE(view.tableView()->isHidden());
    EXPECT_EQ(view.emptyViewText()->text(), QStringLiteral("You have no notifications yet."));
    view.setData({item("a", 1)});
    view.reload();
    EXPECT_TRUE(view.emptyView()->isHidden());
    EXPECT_FALSE(view.tableView()->isHidden());
    ASSERT_EQ(view.cards().size(), 1);
}

TEST(NotificationCenterView, CardButtonsReachTheListener) {
    ManualClock clock;
    auto listener = std::make_shared<RecordingListener>();
    NotificationCenterView view(clock);
    view.setListener(listener);
    NotificationItem persistent = item("p", 1);
    persistent.type = NotificationType::persistent;
    view.setData({item("a", 2), persistent});
    view.reload();
    view.resize(400, 600);
    view.show();
    ASSERT_EQ(view.cards().size(), 2);
    NotificationCell* first = view.cards().at(0);
    EXPECT_EQ(first->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(first->secondaryButton()->isHidden());
    EXPECT_FALSE(first->crossButton()->isHidden());
    EXPECT_TRUE(view.cards().at(1)->crossButton()->isHidden());
    first->primaryButton()->click();
    first->crossButton()->click();
    ASSERT_EQ(listener->selections.size(), 2u);
    EXPECT_EQ(listener->selections[0].action, ActionType::NOTIFICATION_ACTION);
    EXPECT_EQ(listener->selections[0].cta->type, NotificationItemCTA::CTAType::primary);
    EXPECT_EQ(listener->selections[1].action, ActionType::NOTIFICATION_DISMISS);
    EXPECT_EQ(listener->selections[1].item.id, QStringLiteral("a"));
}

} // namespace
