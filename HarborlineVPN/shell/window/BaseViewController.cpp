#include "BaseViewController.h"

#include "AccountCheck.h"
#include "ShellNavigation.h"

BaseViewController::BaseViewController(QWidget* parent, NotificationCenter& center)
    : QWidget(parent), m_center(center) {}

void BaseViewController::showMenu() {
    ShellNavigation::show(AppMainTab::Tabs, m_center);
}

void BaseViewController::back() {
    ShellNavigation::show(AppMainTab::Dashboard, m_center);
}

bool BaseViewController::checkUserCanConnect() const {
    return AccountCheck(m_alerts).checkUserCanConnect();
}

bool BaseViewController::isAccountExpired() const {
    return AccountCheck(m_alerts).isAccountExpired();
}

void BaseViewController::showAccountExpiredAlert() const {
    AccountCheck(m_alerts).showAccountExpiredAlert();
}
