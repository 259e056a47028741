#pragma once

#include "AppMainTab.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QObject>

#include <optional>

// The logic of the main window's tab bar, without a display: which tab is
// selected, whether the dedicated-IP row and the password-manager add-on
// entry show, and the unread-notification count.
//
// Selecting a tab posts "OpenViewController" with it (no object for a tag
// outside 0 to 9), also when it is already selected; the screen container
// switches its page on that. The embedded bar also answers
// "AppShowController" (any screen asking for a tab) and
// "OnCountryListFromDashboard"; the side-menu copy only posts, so that one
// request moves the window once.
class TabBarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int selectedTag READ selectedTag NOTIFY selectedTagChanged)
    Q_PROPERTY(bool hideLockwrenAddon READ hideLockwrenAddon NOTIFY addonChanged)
    Q_PROPERTY(bool isLockwrenLocked READ isLockwrenLocked NOTIFY addonChanged)
    Q_PROPERTY(bool dedicatedRowShown READ dedicatedRowShown NOTIFY dedicatedRowChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)

public:
    enum class Role { Embedded, SideMenu };

    static constexpr const char* LockwrenSlugPart = "lockwren";
    // The dedicated-IP row's height and the space below it while it shows.
    static constexpr int DedicatedRowHeight = 48;
    static constexpr int DedicatedRowBottom = 10;

    explicit TabBarModel(Role role = Role::Embedded, UserDefaults& defaults = UserDefaults::standard(),
                         NotificationCenter& center = NotificationCenter::defaultCenter(),
                         QObject* parent = nullptr);

    Role role() const { return m_role; }

    // The tag of the last selection; the dashboard's at first.
    int selectedTag() const { return m_selectedTag; }
    std::optional<AppMainTab> selectedTab() const { return appMainTabFromRawValue(m_selectedTag); }

    bool hideLockwrenAddon() const { return m_hideLockwrenAddon; }
    bool isLockwrenLocked() const { return m_isLockwrenLocked; }
    bool dedicatedRowShown() const { return m_dedicatedRowShown; }
    int unreadCount() const { return m_unreadCount; }

    // A click on the button tagged `tag`, or a request for it.
    void selectTag(int tag);
    void select(AppMainTab tab) { selectTag(rawValue(tab)); }
    // Shows `tab` as selected without asking for its page (the side menu
    // opening over the page that shows).
    void markSelected(AppMainTab tab);

    // When the bar comes on screen: the add-on state, the dedicated-IP row
    // and the unread count, read afresh.
    void refresh();
    void refreshAddon();
    void refreshDedicatedRow();
    void refreshUnreadCount();

signals:
    void selectedTagChanged(int tag);
    void addonChanged();
    void dedicatedRowChanged(bool shown);
    void unreadCountChanged(int count);

private:
    Role m_role;
    UserDefaults& m_defaults;
    NotificationCenter& m_center;
    int m_selectedTag = rawValue(AppMainTab::Dashboard);
    bool m_hideLockwrenAddon = true;
    bool m_isLockwrenLocked = true;
    bool m_dedicatedRowShown = false;
    int m_unreadCount = 0;
    std::vector<NotificationCenter::Observation> m_observations;
};
