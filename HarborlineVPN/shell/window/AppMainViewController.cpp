#include "AppMainViewController.h"

#include "DashboardViewController.h"
#include "MainWindowSize.h"
#include "TabsViewController.h"

#include <QShowEvent>

AppMainViewController::AppMainViewController(const ShellPages& pages, AppMainEnvironment environment,
                                             QWidget* parent, NotificationCenter& center, Clock& clock)
    : QWidget(parent),
      m_model(new AppMainModel(std::move(environment), UserDefaults::standard(), center, BundleInfo::main(), this)) {
    setObjectName(QStringLiteral("appMainViewController"));
    setFixedSize(mainWindowSize());
    m_tabs = new TabsViewController(new TabBarModel(TabBarModel::Role::Embedded, UserDefaults::standard(), center),
                                    this);
    m_tabs->hide();
    m_dashboard = new DashboardViewController(pages, this, center, clock);
    m_dashboard->setGeometry(rect());

    connect(m_model, &AppMainModel::selectTab, this, [this](AppMainTab tab) {
        if (m_tabs)
            m_tabs->selectTab(tab);
    });
    connect(m_model, &AppMainModel::showFirstScreens, this, [this](const QList<AppMainTab>& tabs) {
        if (m_dashboard)
            m_dashboard->showFirstScreens(tabs);
    });
    // The side menu posts its page requests itself: keep the bar's
    // selection on the page that shows.
    connect(m_dashboard, &DashboardViewController::pageShown, this, [this](AppMainTab tab) {
        if (m_tabs)
            m_tabs->model()->markSelected(tab);
    });
}

void AppMainViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_model->appeared();
}
