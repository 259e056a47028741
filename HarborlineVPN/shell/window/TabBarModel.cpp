#include "TabBarModel.h"

#include "PreservedPreferences.h"
#include "ScreenNotificationNames.h"
#include "ShellNavigation.h"
#include "ShellWindowLogging.h"
#include "User.h"
#include "UserAuthentication.h"

#include <algorithm>

TabBarModel::TabBarModel(Role role, UserDefaults& defaults, NotificationCenter& center, QObject* parent)
    : QObject(parent), m_role(role), m_defaults(defaults), m_center(center) {
    auto name = [](const char* text) { return QString::fromLatin1(text); };
    if (m_role == Role::Embedded) {
        m_observations.push_back(m_center.addObserver(
            name(ScreenNotificationNames::AppShowController), [this](const Notification& n) {
                if (const auto tab = ShellNavigation::tabOf(n))
                    select(*tab);
                else
                    qCDebug(lcShellWindow) << "a request for a screen without a tab is ignored";
            }));
        m_observations.push_back(m_center.addObserver(name(ScreenNotificationNames::OnCountryListFromDashboard),
                                                      [this](const Notification&) { select(AppMainTab::Locations); }));
    }
    m_observations.push_back(m_center.addObserver(name(User::PasswordManagerUpdateNotification),
                                                  [this](const Notification&) { refreshAddon(); }));
    for (const char* unread : {ScreenNotificationNames::UpdateUnreadCountNotification,
                               UserAuthentication::VPNAccountDidChangeNotification,
                               User::LoggedInChangedNotification}) {
        m_observations.push_back(
            m_center.addObserver(name(unread), [this](const Notification&) { refreshUnreadCount(); }));
    }
    refreshUnreadCount();
}

void TabBarModel::selectTag(int tag) {
    // Every selection posts, also of the tab already selected.
    if (const auto tab = appMainTabFromRawValue(tag))
        m_center.post(QString::fromLatin1(ScreenNotificationNames::OpenViewController), *tab);
    else
        m_center.post(QString::fromLatin1(ScreenNotificationNames::OpenViewController));
    if (m_selectedTag != tag) {
        m_selectedTag = tag;
        emit selectedTagChanged(tag);
    }
}

void TabBarModel::markSelected(AppMainTab tab) {
    if (m_selectedTag != rawValue(tab)) {
        m_selectedTag = rawValue(tab);
        emit selectedTagChanged(m_selectedTag);
    }
}

void TabBarModel::refresh() {
    refreshAddon();
    refreshDedicatedRow();
    refreshUnreadCount();
}

void TabBarModel::refreshAddon() {
    User user(m_defaults);
    const bool hide = !user.passwordManager();
    bool locked = true;
    if (PreservedPreferences(m_defaults, user, m_center).isB2C()) {
        for (const ActiveAddon& addon : user.activeAddons()) {
            if (addon.slug.contains(QLatin1String(LockwrenSlugPart), Qt::CaseSensitive)) {
                locked = false;
                break;
            }
        }
    }
    if (hide != m_hideLockwrenAddon || locked != m_isLockwrenLocked) {
        m_hideLockwrenAddon = hide;
        m_isLockwrenLocked = locked;
        emit addonChanged();
    }
}

void TabBarModel::refreshDedicatedRow() {
    const auto detail = User(m_defaults).dedicatedIPDetail();
    const bool shown = detail && !detail->ip.isEmpty() && !detail->hosts.isEmpty();
    if (shown != m_dedicatedRowShown) {
        m_dedicatedRowShown = shown;
        emit dedicatedRowChanged(shown);
    }
}

void TabBarModel::refreshUnreadCount() {
    const int count = int(std::clamp<qint64>(User(m_defaults).unreadNotificationCount(), 0, 999));
    if (count != m_unreadCount) {
        m_unreadCount = count;
        emit unreadCountChanged(count);
    }
}
