#include "BaseViewController.h"

#include "ShellNavigation.h"

BaseViewController::BaseViewController(QWidget* parent, NotificationCenter& center)
    : QWidget(parent), m_center(center) {}

void BaseViewController::showMenu() {
    ShellNavigation::show(AppMainTab::Tabs, m_center);
}

void BaseViewController::back() {
    ShellNavigation::show(AppMainTab::Dashboard, m_center);
}
