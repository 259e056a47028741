#pragma once

#include "AppMainTab.h"
#include "TabBarModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class TabButton;

// The main window's tab bar: one TabButton per screen, tagged with the
// screen's AppMainTab raw value, over a TabBarModel. A click selects the
// button and posts "OpenViewController"; the screen container switches its
// page on that. The dedicated-IP row shows only while the user has a
// dedicated IP; the password-manager add-on entry shows while the account
// has that add-on, locked until it is active. The unread-notification count
// shows as a badge on the dashboard button.
//
// As the side menu it keeps the keyboard: Tab and Shift+Tab go round its
// entries, never to the page beneath it.
class TabsViewController : public QWidget {
    Q_OBJECT

public:
    explicit TabsViewController(TabBarModel* model, QWidget* parent = nullptr);
    // A bar over a model of its own.
    explicit TabsViewController(TabBarModel::Role role = TabBarModel::Role::Embedded, QWidget* parent = nullptr);

    TabBarModel* model() const { return m_model; }

    // The button tagged with the tab's raw value.
    TabButton* button(AppMainTab tab) const { return m_buttons[std::size_t(rawValue(tab))]; }
    // The button of the last selection.
    TabButton* currentlySelectedTab() const;
    QWidget* lockwrenAddon() const { return m_addonRow; }
    // The space below the dedicated-IP row (10 while it shows, else 0).
    QWidget* dedicatedRowBottom() const { return m_dedicatedBottom; }

    // What the root controller calls: a click on the tab's button.
    void selectTab(AppMainTab tab) { m_model->select(tab); }

    // Where the keyboard starts in the bar: the entry of the selected tab
    // when it shows, else the first entry that does; none when none shows.
    TabButton* entryToFocus() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void applyTheme();
    void showSelection(int tag);
    void showAddon();
    void showDedicatedRow(bool shown);
    // The entries the keyboard can reach, top to bottom.
    QList<TabButton*> reachableEntries() const;

    QPointer<TabBarModel> m_model;
    std::array<TabButton*, AppMainTabCount> m_buttons{};
    QWidget* m_addonRow = nullptr;
    QWidget* m_dedicatedBottom = nullptr;
    QLabel* m_addonIcon = nullptr;
    QLabel* m_addonTitle = nullptr;
    QLabel* m_addonLock = nullptr;
    QLabel* m_productTitle = nullptr;
    QLabel* m_logo = nullptr;
};
