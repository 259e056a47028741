#pragma once

#include "AppMainModel.h"
#include "AppMainTab.h"
#include "ShellPages.h"

#include <QPointer>
#include <QWidget>

#include "DashboardViewController.h"
#include "TabsViewController.h"

// The main window's content once a user is signed in: the screen container
// over the whole window, with the tab bar beside it. The bar is not drawn in
// the 400-pixel-wide window (each screen opens it as the side menu), but it
// keeps the selection and answers "AppShowController".
class AppMainViewController : public QWidget {
    Q_OBJECT

public:
    using Tab = AppMainTab;

    explicit AppMainViewController(const ShellPages& pages = ShellPages(), AppMainEnvironment environment = {},
                                   QWidget* parent = nullptr,
                                   NotificationCenter& center = NotificationCenter::defaultCenter(),
                                   Clock& clock = Clock::defaultClock());

    TabsViewController* tabsController() const { return m_tabs; }
    DashboardViewController* dashboardController() const { return m_dashboard; }
    AppMainModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppMainModel* m_model;
    QPointer<TabsViewController> m_tabs;
    QPointer<DashboardViewController> m_dashboard;
};
